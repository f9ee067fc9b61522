#pragma once
// One column of a list control: a windowless widget whose type decides how its
// cells look and are edited. It reads only its own attributes (no generic
// widget reading: it is never placed by a layout).

#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/WinTypes.h"
#include "window/CxImage.h"
#include "xul/CZyWidget.h"

class CZyListCol : public CZyWidget {
public:
    static constexpr int kDefaultWidth = 100;

    // The native header column description.
    struct ColumnRecord {
        static constexpr UINT kMaskAll = 63;  // format, width, text, subitem, image, order
        static constexpr int kFormatLeft = 0;
        static constexpr int kFormatRight = 1;
        static constexpr int kFormatCenter = 2;
        static constexpr int kFormatImage = 0x1000;
        UINT mask = kMaskAll;
        int format = kFormatLeft;
        int width = 0;
        std::string text;
        int subItem = 0;
        int image = 0;  // header image: 1 for check-box columns
        int order = 0;
    };

    // Arguments of the fill effect of the drawing helpers.
    struct FillEffect {
        int method = 0;
        COLORREF color1 = 0;
        COLORREF color2 = 0;
        COLORREF color3 = 0;
        BYTE granularity = 10;
        BYTE coloring = 10;
    };

    struct CheckBoxData {
        bool headerChecked = false;
    };
    struct ComboData {
        std::vector<std::string> choices;
        int comboHeight = 8;  // drop-down rows
        int defIndex = 0;
    };
    struct ImageData {
        int comment = 0;  // 0 clears the cell text, 1 keeps it, 2 shows the picture path
        std::string defImage;
        std::string nullImage;
        int imageWidth = 50;
        int imageHeight = 50;
    };
    struct ProgressData {
        FillEffect remaining{1, 0x0000FF, 0x00FF00, 0xFF0000, 10, 10};
        FillEffect done{2, 0xFFFF00, 0xFF00FF, 0x00FFFF, 10, 10};
    };
    using TypeData = std::variant<std::monostate, CheckBoxData, ComboData, ImageData, ProgressData>;

    CZyListCol();
    ~CZyListCol() override;

    int preCreateControl() override;
    int CreateScriptObject() override;
    // Check-box columns: "image" (left half unchecked, right half checked);
    // image columns: the decoded cell pictures are read again.
    int LoadSkin(bool reloadSkinImages, bool skinnedDraw) override;
    // "label" again, into the column record's text.
    int RefreshLanguage() override;

    // The decoded picture of an image cell's path; when that names no file or
    // does not load, the column's "nullimage"; null when neither loads.
    // Kept until the column's next LoadSkin.
    const CxImage* CellPicture(const std::string& path);

    std::string type;  // "checkbox", "combobox", "image", "progress", "edit", else plain text
    std::string label;
    std::string headImage;
    ColumnRecord columnRecord;
    TypeData typeData;
    CxImage checkImage;  // check-box columns

    // Numbers the names of columns without an id; never reset.
    static unsigned int nextUnnamedColumn;

private:
    void ReadTypeData();
    const CxImage* Decoded(const std::string& path);

    std::unordered_map<std::string, std::unique_ptr<CxImage>> m_pictures;  // null: does not load
};
