/*
 * Keeps a panel's radio buttons exclusive and tells a script which one was pressed. The loops walk
 * the panel's children and use RadioAt to pass over whatever is not a radio, so indices stay those
 * of the child list. A press arrives as a window message carrying the radio's id, and
 * OnRadioPressed turns that into an index for "onchange"; Select changes the state without calling
 * the script.
 */
#include "controls/CZyGroup.h"

#include "controls/CZyCheckBox.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"
#include "xul/ZyScriptEvent.h"

CZyGroup::CZyGroup()
{
    styleSelector = "group";
}

CZyGroup::~CZyGroup() = default;

CZyCheckBox* CZyGroup::RadioAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(children.size()))
        return nullptr;
    auto* box = dynamic_cast<CZyCheckBox*>(children[static_cast<size_t>(index)]);
    return box && box->groupMode ? box : nullptr;
}

int CZyGroup::CreateControl()
{
    CZyPanel::CreateControl();
    int first = -1;
    int checked = -1;
    // With a check box, a plain radio and two checked radios as children, first ends at 1 and
    // checked at 2, so child 2 is selected.
    for (int i = 0; i < static_cast<int>(children.size()); ++i)
        if (CZyCheckBox* radio = RadioAt(i)) {
            if (first < 0)
                first = i;
            if (checked < 0 && radio->initialCheck)
                checked = i;
        }
    if (first >= 0)
        Select(checked >= 0 ? checked : first);
    return 0;
}

void CZyGroup::Select(int index)
{
    if (index >= static_cast<int>(children.size()))
        return;
    // A negative index must get past this test: it matches no child below, which switches every
    // radio off.
    if (index >= 0 && !RadioAt(index))
        return;
    for (int i = 0; i < static_cast<int>(children.size()); ++i)
        if (CZyCheckBox* radio = RadioAt(i))
            radio->SetChecked(i == index);
    if (m_hWnd && ::IsWindow(m_hWnd))
        Invalidate(TRUE);
}

int CZyGroup::Selected() const
{
    for (int i = 0; i < static_cast<int>(children.size()); ++i)
        if (CZyCheckBox* radio = RadioAt(i); radio && radio->GetCheckState())
            return i;
    return -1;
}

void CZyGroup::OnRadioPressed(unsigned int radioId)
{
    int on = -1;
    for (int i = 0; i < static_cast<int>(children.size()); ++i)
        if (CZyCheckBox* radio = RadioAt(i)) {
            const bool match = radio->getID() == radioId;
            radio->SetChecked(match);
            if (match && on < 0)
                on = i;
        }
    if (m_hWnd && ::IsWindow(m_hWnd))
        Invalidate(TRUE);
    // Comes last because the handler may delete the group.
    FireChange(on);
}

void CZyGroup::FireChange(int index)
{
    const std::string function = ZyProps::Text(*this, "onchange");
    ZyScriptEvent::GroupChange.Fire(function, index);
}

LRESULT CZyGroup::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == CZyCheckBox::kGroupNotify) {
        OnRadioPressed(static_cast<unsigned int>(wParam));
        return 0;
    }
    return CZyPanel::WindowProc(msg, wParam, lParam);
}

int CZyGroup::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::Group, {.children = true});
}
