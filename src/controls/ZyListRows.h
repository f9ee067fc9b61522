#pragma once
// The rows of a list control: one record per cell, the rows in one array, and
// the rule that sets and reads a cell's value by its column's type.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/WinTypes.h"
#include "xul/ZyScriptRoot.h"

class CZyListCol;

struct ZyListCell {
    enum Kind : std::uint8_t { kText = 1, kCheckBox = 2, kEdit = 3, kChoice = 4, kProgress = 5, kImage = 6 };

    Kind kind = kText;
    bool controlVisible = true;  // off: drawn and handled as plain text
    bool enabled = true;
    bool editing = false;
    int number = 0;  // check state, choice index, image number or progress value
    COLORREF textColor = 0;
    COLORREF backColor = 0;
    std::string text;
    std::unique_ptr<std::string> picture;  // image cells: the picture path

    // The kind the cell is drawn and handled as.
    Kind Shown() const { return controlVisible ? kind : kText; }
    bool Checked() const { return kind == kCheckBox && number != 0; }
    const std::string& Picture() const;

    // Sets the value by the column's type (the kind follows the type).
    void SetValue(const CZyListCol& column, const std::string& value);
    // The value as scripts read it: the text of plain, edit and choice cells,
    // "true"/"false", the picture path, the progress value in decimal.
    std::string Value() const;
};

struct ZyListRow {
    std::vector<ZyListCell> cells;
    std::unique_ptr<ZyScriptRoot> data;  // the script's item data
};

class ZyListRows {
public:
    int Count() const { return static_cast<int>(m_rows.size()); }
    bool Has(int row) const { return row >= 0 && row < Count(); }
    // Null outside the rows or columns.
    ZyListCell* Cell(int row, int column);
    const ZyListCell* Cell(int row, int column) const;
    ZyListRow& Row(int row) { return m_rows[static_cast<size_t>(row)]; }

    // A new row at index (0 … Count()) whose cells are set by their columns
    // to values (one per column, "" past its end), in the given colours.
    ZyListRow& Insert(int index, const std::vector<CZyListCol*>& columns, COLORREF text, COLORREF back,
                      const std::vector<std::string>& values = {});
    void Erase(int index);
    // Erases the distinct listed rows that exist in one pass; the rows erased,
    // in ascending order.
    std::vector<int> EraseAll(std::vector<int> rows);
    void Clear() { m_rows.clear(); }
    // Takes row from out and puts it at to (both inside the rows).
    void Move(int from, int to);
    void Reserve(int rows) { m_rows.reserve(static_cast<size_t>(rows)); }

private:
    std::vector<ZyListRow> m_rows;
};
