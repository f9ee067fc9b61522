#pragma once
// Places the children of its owner widget. Pure arithmetic on widget members.

class CZyWidget;

class CZyLayoutManager {
public:
    CZyLayoutManager() = default;
    CZyLayoutManager(const CZyLayoutManager&) = delete;
    CZyLayoutManager& operator=(const CZyLayoutManager&) = delete;

    virtual void Arrange() = 0;
    virtual int GetMaxChildWidth() = 0;
    virtual int GetMaxChildHeight() = 0;
    virtual int GetPreferredHeight() = 0;
    virtual int GetPreferredWidth() = 0;
    virtual ~CZyLayoutManager() = default;

    // Set by the widget that owns the manager (CZyWidget::setLayout).
    CZyWidget* owner = nullptr;
    // true: margins around the children, positions relative to the owner.
    // false (boxes): no outer margins, positions offset by the owner's own.
    bool outerMargins = true;
};
