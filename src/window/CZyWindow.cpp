#include "window/CZyWindow.h"

#include "controls/ZyProps.h"
#include "style/CZyTools.h"
#include "xul/CZySingleXul.h"

CZyWindow::CZyWindow()
{
    styleSelector = "window";
    languagePrefix = "_";
}

CZyWindow::~CZyWindow() = default;

CZyWidget* CZyWindow::getContainWindow()
{
    return this;
}

CZySingleXul* CZyWindow::GetXul()
{
    return dynamic_cast<CZySingleXul*>(parent);
}

UCss* CZyWindow::GetCss()
{
    CZySingleXul* document = GetXul();
    return document ? document->GetCss() : nullptr;
}

int CZyWindow::preCreateControl()
{
    CZyWidget::preCreateControl();

    ZyProps::DefaultSize(*this, kDefaultWidth, kDefaultHeight);
    // Children are laid out inside the window's extent before the native window
    // reports its client size.
    curWidth = width;
    curHeight = height;

    // Read raw: the prefix itself is never a language key, and with the
    // previous window's prefix "_" a value "_" would otherwise be looked up.
    languagePrefix = Get(std::string("language-prefix"), true);
    if (languagePrefix.empty())
        languagePrefix = "_";
    g_LanguagePrefix = languagePrefix;

    backgroundColor = CZyTools::ColorStrToRGB(ZyProps::Text(*this, "background-color"));
    if (ZyProps::IsFalse(*this, "resize"))
        resizeGrip = false;
    if (find_Properties("tilemode"))
        tileMode = ZyProps::Number(*this, "tilemode");
    if (ZyProps::IsFalse(*this, "round"))
        roundCorners = false;
    if (ZyProps::IsTrue(*this, "systitle"))
        systemTitle = true;
    if (find_Properties("roundx"))
        roundX = ZyProps::Number(*this, "roundx");
    if (find_Properties("roundy"))
        roundY = ZyProps::Number(*this, "roundy");
    title = ZyProps::Text(*this, "title");
    maxWidth = ZyProps::Number(*this, "max-width");
    maxHeight = ZyProps::Number(*this, "max-height");
    minWidth = ZyProps::Number(*this, "min-width");
    minHeight = ZyProps::Number(*this, "min-height");
    // "onclick" and "nomove" are accepted on windows, but nothing uses them.
    onRightClick = ZyProps::Text(*this, "onrightclick");
    onMove = ZyProps::Text(*this, "onmove");
    if (ZyProps::IsFalse(*this, "movewindow"))
        dragByClient = false;
    sizeAfterCreate = true;
    return 0;
}
