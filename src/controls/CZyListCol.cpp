/*
 * Turns a column element's attributes into a header record, type-specific settings and cached cell
 * pictures. preCreateControl fills columnRecord and typeData, which the owning list reads when it
 * inserts its columns, so it must run before the list's window is made. The type string selects
 * which alternative typeData holds, and CellPicture looks there for the fallback image. LoadSkin
 * empties the picture cache, which also ends the life of the pointers CellPicture gave out.
 */
#include "controls/CZyListCol.h"

#include <algorithm>
#include <cstdio>

#include "controls/ZyControl.h"
#include "platform/core/CString.h"
#include "xul/ZyProps.h"
#include "xul/ZyScriptBinding.h"

unsigned int CZyListCol::nextUnnamedColumn = 0;

namespace {

bool EqualsNoCase(const std::string& a, const char* b)
{
    // Used for "align", so "Right" works; the type is compared exactly, so "Image" gets no type
    // data.
    return CString(a).CompareNoCase(b) == 0;
}

void ReadFill(CZyWidget& w, const char* method, const char* c1, const char* c2, const char* c3,
              const char* granularity, const char* coloring, CZyListCol::FillEffect& fill)
{
    // Attributes left empty keep the defaults the caller's struct came with.
    ZyProps::NumberIfNotEmpty(w, method, fill.method);
    ZyProps::ColorIfNotEmpty(w, c1, fill.color1);
    ZyProps::ColorIfNotEmpty(w, c2, fill.color2);
    ZyProps::ColorIfNotEmpty(w, c3, fill.color3);
    // Stored in 8 bits: the low byte of the number.
    int value = fill.granularity;
    ZyProps::NumberIfNotEmpty(w, granularity, value);
    // A granularity of 300 is stored as 300 - 256 = 44.
    fill.granularity = static_cast<BYTE>(value);
    value = fill.coloring;
    ZyProps::NumberIfNotEmpty(w, coloring, value);
    fill.coloring = static_cast<BYTE>(value);
}

}  // namespace

CZyListCol::CZyListCol() = default;

CZyListCol::~CZyListCol() = default;

int CZyListCol::preCreateControl()
{
    // The id is a name, never a language key.
    name = Get(std::string("id"), true);
    if (name.empty()) {
        // The first column without an id is called "_column_0", the next "_column_1".
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%s%u", "_column_", nextUnnamedColumn++);
        name = buffer;
    }
    languagePrefix = g_LanguagePrefix;

    label = ZyProps::Text(*this, "label");
    width = ZyProps::Number(*this, "width");
    if (width == 0)
        width = kDefaultWidth;
    headImage = ZyProps::Text(*this, "headimage");
    type = ZyProps::Text(*this, "type");

    std::string alignment = ZyProps::Text(*this, "align");
    columnRecord = ColumnRecord{};
    if (EqualsNoCase(alignment, "right"))
        columnRecord.format = ColumnRecord::kFormatRight;
    else if (EqualsNoCase(alignment, "center"))
        columnRecord.format = ColumnRecord::kFormatCenter;
    // Added to the alignment bits rather than replacing them: a right-aligned image column gets 1
    // | 0x1000 = 0x1001.
    if (type == "image")
        columnRecord.format |= ColumnRecord::kFormatImage;
    columnRecord.width = width;
    columnRecord.text = label;
    columnRecord.image = type == "checkbox" ? 1 : 0;
    // Counted among all children of the parent, so the third child gets 2; a column without a
    // parent gets 0.
    int position = 0;
    if (parent) {
        auto it = std::find(parent->children.begin(), parent->children.end(), this);
        if (it != parent->children.end())
            position = static_cast<int>(it - parent->children.begin());
    }
    columnRecord.subItem = position;
    columnRecord.order = position;

    ReadTypeData();
    return 0;
}

void CZyListCol::ReadTypeData()
{
    if (type == "checkbox") {
        CheckBoxData data;
        data.headerChecked = ZyProps::IsTrue(*this, "check");
        typeData = data;
    } else if (type == "combobox") {
        ComboData data;
        std::string list = ZyProps::Text(*this, "list");
        size_t start = 0;
        // Empty entries are dropped: "a,,b" gives "a" and "b". Each pass moves start beyond the
        // comma or the end, so an empty list ends after one pass with no choices.
        while (start <= list.size()) {
            size_t comma = list.find(',', start);
            if (comma == std::string::npos)
                comma = list.size();
            if (comma > start)
                data.choices.push_back(list.substr(start, comma - start));
            start = comma + 1;
        }
        data.comboHeight = ZyProps::Number(*this, "comboheight");
        if (data.comboHeight <= 0)
            data.comboHeight = 8;
        data.defIndex = ZyProps::Number(*this, "defindex");
        typeData = data;
    } else if (type == "image") {
        ImageData data;
        data.comment = ZyProps::Number(*this, "comment");
        data.defImage = ZyProps::Text(*this, "defimage");
        data.nullImage = ZyProps::Text(*this, "nullimage");
        ZyProps::NumberIfNotEmpty(*this, "imagewidth", data.imageWidth);
        ZyProps::NumberIfNotEmpty(*this, "imageheight", data.imageHeight);
        typeData = data;
    } else if (type == "progress") {
        ProgressData data;
        // The names starting with b describe the part not yet done.
        ReadFill(*this, "bdrawmethod", "bcolor1", "bcolor2", "bcolor3", "bgranularity", "bcoloring",
                 data.remaining);
        ReadFill(*this, "drawmethod", "color1", "color2", "color3", "granularity", "coloring", data.done);
        typeData = data;
    } else {
        typeData = std::monostate{};
    }
}

int CZyListCol::CreateScriptObject()
{
    return ZyScriptBinding::Bind(this, ZyScriptClass::ListColumn, {.unnamed = true});
}

int CZyListCol::LoadSkin(bool reloadSkinImages, bool)
{
    if (type == "checkbox" && reloadSkinImages)
        ZyControl::LoadSkinImage(*this, "image", checkImage);
    m_pictures.clear();
    return 0;
}

int CZyListCol::RefreshLanguage()
{
    label = ZyProps::Text(*this, "label");
    // Updates the record only; the list copies the text into its header.
    columnRecord.text = label;
    return 0;
}

const CxImage* CZyListCol::Decoded(const std::string& path)
{
    if (path.empty())
        return nullptr;
    // The entry is made before loading, and a failed load leaves it null, so a bad path is tried
    // once per skin load and not at every call.
    auto [it, added] = m_pictures.try_emplace(path);
    if (added) {
        auto image = std::make_unique<CxImage>();
        if (image->Load(path.c_str()))
            it->second = std::move(image);
    }
    return it->second.get();
}

const CxImage* CZyListCol::CellPicture(const std::string& path)
{
    if (const CxImage* own = Decoded(path))
        return own;
    // "nullimage" is relative to the application directory, whereas path is used as it comes.
    const auto* data = std::get_if<ImageData>(&typeData);
    return data && !data->nullImage.empty() ? Decoded(ZyControl::AppFile(data->nullImage)) : nullptr;
}
