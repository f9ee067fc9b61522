#include "window/CZyPanel.h"

#include "controls/ZyProps.h"
#include "layout/CZyLayoutManager.h"
#include "style/CAutoFont.h"
#include "style/CZyTools.h"

CZyPanel::CZyPanel()
{
    styleSelector = "panel";
}

CZyPanel::~CZyPanel() = default;

int CZyPanel::preCreateControl()
{
    CZyWidget::preCreateControl();

    // Children are placed in the panel's own client coordinates.
    if (layout)
        layout->outerMargins = true;

    titleText = ZyProps::Text(*this, "label");
    backgroundColor = CZyTools::ColorStrToRGB(ZyProps::Text(*this, "background-color"));
    if (ZyProps::IsFalse(*this, "transparent"))
        transparent = false;
    if (ZyProps::IsTrue(*this, "border"))
        border = true;
    if (find_Properties("roundx")) {
        roundX = ZyProps::Number(*this, "roundx");
        rounded = true;
    }
    if (find_Properties("roundy")) {
        roundY = ZyProps::Number(*this, "roundy");
        rounded = true;
    }
    groupStyle = ZyProps::Text(*this, "style");
    font = ZyProps::MakeFont(*this);
    fillMode = ZyProps::Number(*this, "fillmode");
    ZyProps::NumberIfNotEmpty(*this, "tilex", splitX);
    ZyProps::NumberIfNotEmpty(*this, "tiley", splitY);
    return 0;
}
