/*
 * Stores a list's rows as cells and converts between value strings and typed cell contents.
 * SetValue reads the column's type to choose the cell's kind and fill its number, text or picture
 * path, and Value turns that back into a string. Insert builds a row by running SetValue for each
 * column, while Cell, Erase, EraseAll and Move check row indices through Has, so an index outside
 * the list does nothing.
 */
#include "controls/ZyListRows.h"

#include <algorithm>
#include <cstdlib>
#include <variant>

#include "controls/CZyListCol.h"
#include "controls/ZyControl.h"

namespace {
// Picture returns a reference, so the empty result needs an object that outlives the call.
const std::string kNoPicture;
}  // namespace

const std::string& ZyListCell::Picture() const { return picture ? *picture : kNoPicture; }

// The column's type decides the cell's kind on each call. Parsing uses atoi, so text that is not a
// number counts as 0.
void ZyListCell::SetValue(const CZyListCol& column, const std::string& value)
{
    const std::string& type = column.type;
    if (type == "checkbox") {
        kind = kCheckBox;
        text.clear();
        // Only the exact lower-case "true" checks the box.
        number = value == "true" ? 1 : 0;
    } else if (type == "combobox") {
        kind = kChoice;
        const auto* data = std::get_if<CZyListCol::ComboData>(&column.typeData);
        // The value is an index into the choices, and an empty one takes the column's default.
        // With choices "low" and "high", "1" gives the text "high", while "7" keeps number 7 with
        // an empty text.
        number = value.empty() && data ? data->defIndex : std::atoi(value.c_str());
        const bool inside = data && number >= 0 && number < static_cast<int>(data->choices.size());
        text = inside ? data->choices[static_cast<size_t>(number)] : std::string();
    } else if (type == "image") {
        kind = kImage;
        const auto* data = std::get_if<CZyListCol::ImageData>(&column.typeData);
        const std::string& file = value.empty() && data ? data->defImage : value;
        // No file named: no path (the application directory itself is no picture).
        std::string path = file.empty() ? std::string() : ZyControl::AppFile(file);
        if (picture)
            *picture = std::move(path);
        else
            picture = std::make_unique<std::string>(std::move(path));
        // A value without a dot is also read as a number: "3" sets number to 3, while "a.png"
        // leaves it as it was.
        if (!value.empty() && value.find('.') == std::string::npos)
            number = std::atoi(value.c_str());
        const int comment = data ? data->comment : 0;
        if (comment == 0)
            text.clear();
        else if (comment == 2)
            text = *picture;
    } else if (type == "progress") {
        kind = kProgress;
        number = std::atoi(value.c_str());
    } else {
        kind = type == "edit" ? kEdit : kText;
        text = value;
    }
}

std::string ZyListCell::Value() const
{
    switch (kind) {
    case kCheckBox:
        return number ? "true" : "false";
    case kImage:
        return Picture();
    case kProgress:
        return std::to_string(number);
    // A choice cell answers with the text of its choice, not with the index that SetValue took.
    default:
        return text;
    }
}

ZyListCell* ZyListRows::Cell(int row, int column)
{
    if (!Has(row))
        return nullptr;
    auto& cells = m_rows[static_cast<size_t>(row)].cells;
    return column >= 0 && column < static_cast<int>(cells.size()) ? &cells[static_cast<size_t>(column)] : nullptr;
}

const ZyListCell* ZyListRows::Cell(int row, int column) const
{
    // The cast is sound because the other overload changes nothing and the result becomes const
    // again on return.
    return const_cast<ZyListRows*>(this)->Cell(row, column);
}

ZyListRow& ZyListRows::Insert(int index, const std::vector<CZyListCol*>& columns, COLORREF text, COLORREF back,
                              const std::vector<std::string>& values)
{
    // Out-of-range positions are pulled in: with three rows, -1 inserts at the front and 99 at the
    // end.
    index = std::clamp(index, 0, Count());
    ZyListRow row;
    row.cells.resize(columns.size());
    static const std::string empty;
    for (size_t c = 0; c < columns.size(); ++c) {
        ZyListCell& cell = row.cells[c];
        cell.textColor = text;
        cell.backColor = back;
        // Columns beyond the given values get an empty string, which selects the default for combo
        // box and image columns. Surplus values are ignored.
        cell.SetValue(*columns[c], c < values.size() ? values[c] : empty);
    }
    return *m_rows.insert(m_rows.begin() + index, std::move(row));
}

void ZyListRows::Erase(int index)
{
    if (Has(index))
        m_rows.erase(m_rows.begin() + index);
}

// Returns the indices really removed, ascending and without duplicates, as they were before the
// removal. With five rows, {3, 1, 3, 9} becomes {1, 3}.
std::vector<int> ZyListRows::EraseAll(std::vector<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](int r) { return !Has(r); }), rows.end());
    if (rows.empty())
        return rows;
    size_t write = static_cast<size_t>(rows.front());
    size_t next = 0;
    // One pass closes the gaps instead of shifting the tail for each erased row. For {1, 3} of
    // five rows, row 2 moves to 1 and row 4 to 2, then the list shrinks to three. Starting at the
    // first removed row keeps write behind read, so no row is moved onto itself.
    for (size_t read = write; read < m_rows.size(); ++read) {
        if (next < rows.size() && static_cast<int>(read) == rows[next]) {
            ++next;
            continue;
        }
        m_rows[write++] = std::move(m_rows[read]);
    }
    m_rows.resize(write);
    return rows;
}

void ZyListRows::Move(int from, int to)
{
    if (!Has(from) || !Has(to) || from == to)
        return;
    auto first = m_rows.begin();
    // Rotating shifts the rows between by one place, and the moved row ends at index to. From A B
    // C D, moving 1 to 3 gives A C D B, and moving 3 to 1 gives A D B C.
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
}
