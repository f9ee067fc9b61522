/*
 * Sizes a windowless box from its children before creation, copies that size into curWidth and
 * curHeight before children are created or laid out, and passes window, region and drawing
 * requests up the parent chain, which yields null at a parentless box.
 */
#include "layout/CZyBox.h"

#include "xul/CZyLayoutManager.h"

CZyBox::CZyBox(int orientation) { orient = orientation; }

void* CZyBox::getwindow() { return parent ? parent->getwindow() : nullptr; }

int CZyBox::preCreateControl()
{
    CZyWidget::preCreateControl();
    // Children are prepared before their box, so their sizes are known here.
    if (CZyLayoutManager* manager = getLayout()) {
        manager->outerMargins = false;
        // Along the box's own direction the preferred size replaces any earlier value; across it,
        // a width or height property or a nonzero size wins over the largest child.
        if (orient == 2) {
            height = manager->GetPreferredHeight();
            if (!find_Properties("width") && width == 0)
                width = manager->GetMaxChildWidth();
        } else if (orient == 1) {
            width = manager->GetPreferredWidth();
            if (!find_Properties("height") && height == 0)
                height = manager->GetMaxChildHeight();
        }
    }
    // Without a layout manager or measurable children, an unsized box ends up 10 by 10.
    if (width <= 0)
        width = 10;
    if (height <= 0)
        height = 10;
    return 0;
}

int CZyBox::CreateControl()
{
    CZyWidget::CreateControl();
    curWidth = width;
    curHeight = height;
    CreateChildControl();
    return 0;
}

int CZyBox::CalculateLayout()
{
    // The parent's arrange has just assigned this box its size.
    curWidth = width;
    curHeight = height;
    CZyWidget::CalculateLayout();
    return 0;
}

void* CZyBox::getInvalidateRgn() { return parent ? parent->getInvalidateRgn() : nullptr; }

void* CZyBox::getBackDC() { return parent ? parent->getBackDC() : nullptr; }
