/*
 * Gives scripts the rows, cells, selection and columns of a CZyListCtrl. Each method finds the
 * control from `this`, converts its arguments with the small helpers here and calls the control;
 * unusable arguments usually end the call quietly with true and no change. Methods that read array
 * elements or cell text look the control up again before changing it, because script may have run
 * meanwhile. Only UpdateItem and GetItem compare the row with the row count here; the others pass
 * row and column numbers on as they come.
 */
#include "script/JSListCtrl.h"

#include <string>
#include <vector>

#include "controls/CZyListCtrl.h"
#include "script/JSListCtrlColumn.h"
#include "script/JSWidget.h"
#include "script/ZyJsapi.h"
#include "script/ZyScriptArgs.h"

// The class shares JSWidget's class operations, so its objects are finalized as other widgets'
// objects are, on the engine's main thread.
JSClass JSListCtrl::jsClass = {"JSListCtrl", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE,
                               &JSWidget::classOps, JS_NULL_CLASS_SPEC, JS_NULL_CLASS_EXT, JS_NULL_OBJECT_OPS};

namespace {

bool Construct(JSContext* cx, unsigned argc, JS::Value* vp) {
    return JSWidget::Construct(cx, argc, vp, &JSListCtrl::jsClass, &JSWidget::Make<CZyListCtrl>);
}

CZyListCtrl* ThisList(JSContext* cx, const JS::CallArgs& args) {
    return ZyScriptArgs::ThisControl<CZyListCtrl>(cx, args);
}

// Argument i as an integer; absent arguments are fallback.
bool IntArg(JSContext* cx, const JS::CallArgs& args, unsigned i, int fallback, int* out) {
    // An absent argument counts as success with the fallback, but one that is present and fails to
    // convert makes the whole call fail.
    if (i >= args.length()) {
        *out = fallback;
        return true;
    }
    return ZyScriptArgs::ToInt(cx, args[i], out);
}

// The script array v as an object with its length; false for anything else.
bool ArrayArg(JSContext* cx, JS::HandleValue v, JS::MutableHandleObject array, uint32_t* length) {
    if (!v.isObject()) return false;
    // The output is set before the array test, so after a false return it may hold an object that
    // is no array; callers must not use it then.
    array.set(&v.toObject());
    bool isArray = false;
    if (!JS::IsArrayObject(cx, array, &isArray) || !isArray || !JS::GetArrayLength(cx, array, length)) {
        // Callers treat false as "not an array" and return true to the engine, so an exception
        // left pending here would go with a call that reports success.
        JS_ClearPendingException(cx);
        return false;
    }
    return true;
}

// Reading an element can run a getter that throws. The exception is dropped and false returned,
// and callers then give up before they have changed the list.
bool Element(JSContext* cx, JS::HandleObject array, uint32_t i, JS::MutableHandleValue v) {
    if (JS_GetElement(cx, array, i, v)) return true;
    JS_ClearPendingException(cx);
    return false;
}

// [n, i1 … in]: undefined when the array cannot be made.
bool SetIndexList(JSContext* cx, JS::MutableHandleValue rval, const std::vector<int>& indexes) {
    // One place more than the rows, since element 0 holds their count: rows 2 and 5 give [2, 2,
    // 5], and no selection gives [0]. DeleteItem accepts this same shape.
    JS::RootedObject array(cx, JS::NewArrayObject(cx, indexes.size() + 1));
    JS::RootedValue v(cx, JS::Int32Value(static_cast<int32_t>(indexes.size())));
    // Testing the array first keeps JS_SetElement from being called on a null object; `ok` then
    // stops the loop at the first failure.
    bool ok = array && JS_SetElement(cx, array, 0, v);
    for (size_t i = 0; ok && i < indexes.size(); ++i) {
        v.setInt32(indexes[i]);
        ok = JS_SetElement(cx, array, static_cast<uint32_t>(i + 1), v);
    }
    if (!ok) {
        JS_ClearPendingException(cx);
        return true;
    }
    // The result is set only once the array is complete, so a script never sees a half-filled
    // list.
    rval.setObject(*array);
    return true;
}

// (row, row array) of InsertItem and UpdateItem.
bool RowAndArray(JSContext* cx, const JS::CallArgs& args, int* row, JS::MutableHandleObject array, uint32_t* length) {
    return args.length() >= 2 && ZyScriptArgs::ToInt(cx, args[0], row) && ArrayArg(cx, args[1], array, length);
}

// A row is always inserted; string elements set their cells, others leave
// them empty (as a new row's cells are).
bool InsertItem(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyListCtrl* list = ThisList(cx, args);
    int row = 0;
    uint32_t length = 0;
    JS::RootedObject array(cx);
    if (!list || !RowAndArray(cx, args, &row, &array, &length)) return true;
    // One string per column, all empty at first. Elements beyond the last column are ignored and
    // missing ones leave empty cells: with three columns, ["a", 7] gives "a", "" and "", as 7 is
    // not a string.
    std::vector<std::string> values(static_cast<size_t>(list->ColumnCount()));
    JS::RootedValue v(cx);
    for (uint32_t c = 0; c < values.size() && c < length; ++c) {
        if (!Element(cx, array, c, &v)) return true;
        // Clearing on failure keeps a partly converted string out of the cell.
        if (v.isString() && !ZyScriptArgs::ToUtf8(cx, v, &values[c])) values[c].clear();
    }
    // Reading elements can run script (getters), which may have removed the list.
    list = ThisList(cx, args);
    if (!list) return true;
    // Editing ends before the rows change, as in DeleteItem and ClearItem. Keep this order,
    // because after the insertion the same row number can stand for another row.
    list->EndEditing();
    list->InsertRow(row, values);
    return true;
}

// Works in two passes: all elements are first read into `updates`, and only then are cells
// written. A getter that throws during the first pass therefore leaves the row as it was.
bool UpdateItem(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyListCtrl* list = ThisList(cx, args);
    int row = 0;
    uint32_t length = 0;
    JS::RootedObject array(cx);
    if (!list || !RowAndArray(cx, args, &row, &array, &length) || row < 0 || row >= list->RowCount()) return true;
    // What to do with one cell: write `number` if isNumber is set, leave the cell alone if skip is
    // set, otherwise write `text`.
    struct Update {
        bool isNumber = false;
        int number = 0;
        std::string text;
        bool skip = false;
    };
    const int columns = list->ColumnCount();
    // Columns past the end of the array keep the default entry, which writes empty text. With
    // three columns, [5, null] sets cell 0 to the number 5, leaves cell 1 alone and empties cell
    // 2.
    std::vector<Update> updates(static_cast<size_t>(columns));
    JS::RootedValue v(cx);
    for (int c = 0; c < columns && static_cast<uint32_t>(c) < length; ++c) {
        Update& u = updates[static_cast<size_t>(c)];
        if (!Element(cx, array, static_cast<uint32_t>(c), &v)) return true;
        // Comparing with the original value accepts whole numbers only: 3 is written as a number,
        // while 2.5 can equal no int, falls through to the string test and ends up skipped.
        if (v.isNumber() && ZyScriptArgs::ToInt(cx, v, &u.number) && u.number == v.toNumber()) {
            u.isNumber = true;
        } else if (!v.isString() || !ZyScriptArgs::ToUtf8(cx, v, &u.text)) {
            u.skip = true;
        }
    }
    list = ThisList(cx, args);
    // The row was checked before the elements were read, but script run by a getter may have
    // removed rows since, so it is checked again.
    if (!list || row >= list->RowCount()) return true;
    // `columns` is still the count taken before reading, which is also the size of `updates`, so
    // the index stays inside the vector.
    for (int c = 0; c < columns; ++c) {
        const Update& u = updates[static_cast<size_t>(c)];
        if (u.skip) continue;
        if (u.isNumber)
            list->SetCellNumber(row, c, u.number);
        else
            list->SetCellValue(row, c, u.text);
    }
    return true;
}

bool GetItem(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyListCtrl* list = ThisList(cx, args);
    int row = 0;
    // Takes exactly one argument, and the row must exist; otherwise no array is returned.
    if (!list || args.length() != 1 || !ZyScriptArgs::ToInt(cx, args[0], &row) || row < 0 || row >= list->RowCount())
        return true;
    const int columns = list->ColumnCount();
    JS::RootedObject array(cx, JS::NewArrayObject(cx, static_cast<size_t>(columns)));
    if (!array) {
        JS_ClearPendingException(cx);
        return true;
    }
    // Rooted because creating each string and storing it can trigger a collection, which could
    // otherwise free or move the string.
    JS::RootedValue v(cx);
    for (int c = 0; c < columns; ++c) {
        if (!ZyScriptArgs::SetString(cx, &v, list->CellValue(row, c)) ||
            !JS_SetElement(cx, array, static_cast<uint32_t>(c), v)) {
            // One cell that fails drops the whole array, so a script gets either all columns or
            // nothing.
            JS_ClearPendingException(cx);
            return true;
        }
    }
    args.rval().setObject(*array);
    return true;
}

// A row, or an index list [n, i1 … in].
bool DeleteItem(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyListCtrl* list = ThisList(cx, args);
    if (!list || args.length() != 1) return true;
    JS::RootedObject array(cx);
    uint32_t length = 0;
    // The array test comes first; anything else is then tried as a single row number.
    if (!ArrayArg(cx, args[0], &array, &length)) {
        int row = 0;
        if (ZyScriptArgs::ToInt(cx, args[0], &row)) {
            list->EndEditing();
            list->DeleteRow(row);
        }
        return true;
    }
    JS::RootedValue v(cx);
    int count = 0;
    if (length == 0 || !Element(cx, array, 0, &v) || !ZyScriptArgs::ToInt(cx, v, &count)) return true;
    // The stated count is cut to the elements really there: [5, 1, 2] has length 3, so 2 rows are
    // taken, while [1, 4, 7] takes only row 4. A negative count gives 0. An empty array has
    // already returned, so length - 1 cannot wrap around.
    const uint32_t listed = count <= 0 ? 0 : std::min<uint32_t>(static_cast<uint32_t>(count), length - 1);
    std::vector<int> rows;
    rows.reserve(listed);
    for (uint32_t i = 1; i <= listed; ++i) {
        int row = 0;
        // One bad element cancels the whole deletion, as nothing has been deleted yet.
        if (!Element(cx, array, i, &v) || !ZyScriptArgs::ToInt(cx, v, &row)) return true;
        rows.push_back(row);
    }
    list = ThisList(cx, args);
    if (!list) return true;
    list->EndEditing();
    // The rows go over in a single call, in the order given and with any duplicates, so no numbers
    // are adjusted here for rows already deleted.
    list->DeleteRows(std::move(rows));
    return true;
}

bool ClearItem(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (CZyListCtrl* list = ThisList(cx, args)) {
        list->EndEditing();
        list->ClearRows();
    }
    return true;
}

bool GetCurSel(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyListCtrl* list = ThisList(cx, args);
    return list ? SetIndexList(cx, args.rval(), list->SelectedRows()) : true;
}

bool SetCurSel(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyListCtrl* list = ThisList(cx, args);
    int row = 0;
    // The script gets the control's own answer on whether the row was selected; with bad arguments
    // it gets no boolean.
    if (list && args.length() == 1 && ZyScriptArgs::ToInt(cx, args[0], &row)) args.rval().setBoolean(list->SelectRow(row));
    return true;
}

// (row, column), each 0 when absent.
bool RowColumn(JSContext* cx, const JS::CallArgs& args, int* row, int* column) {
    return IntArg(cx, args, 0, 0, row) && IntArg(cx, args, 1, 0, column);
}

// Exactly (row, column, text).
bool RowColumnText(JSContext* cx, const JS::CallArgs& args, int* row, int* column, std::string* text) {
    return args.length() == 3 && ZyScriptArgs::ToInt(cx, args[0], row) && ZyScriptArgs::ToInt(cx, args[1], column) &&
           ZyScriptArgs::ToUtf8(cx, args[2], text);
}

bool GetValue(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyListCtrl* list = ThisList(cx, args);
    int row = 0, column = 0;
    // Missing arguments count as 0, so GetValue(3) reads row 3, column 0. The result of SetString
    // is returned directly, so its failure reaches the engine instead of being swallowed.
    if (list && RowColumn(cx, args, &row, &column))
        return ZyScriptArgs::SetString(cx, args.rval(), list->CellValue(row, column));
    return true;
}

bool SetValue(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyListCtrl* list = ThisList(cx, args);
    int row = 0, column = 0;
    std::string text;
    // The control is looked up a second time because converting the arguments may have run script
    // that removed it; the first pointer must not be used after that.
    if (list && RowColumnText(cx, args, &row, &column, &text) && (list = ThisList(cx, args)))
        list->SetCellValue(row, column, text);
    return true;
}

bool GetText(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyListCtrl* list = ThisList(cx, args);
    int row = 0, column = 0;
    // Reads through CellText, the partner of SetText, where GetValue reads through CellValue; the
    // argument defaults are the same.
    if (list && RowColumn(cx, args, &row, &column))
        return ZyScriptArgs::SetString(cx, args.rval(), list->CellText(row, column));
    return true;
}

bool SetText(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyListCtrl* list = ThisList(cx, args);
    int row = 0, column = 0;
    std::string text;
    // Looks the control up again after the conversions for the same reason as SetValue.
    if (list && RowColumnText(cx, args, &row, &column, &text) && (list = ThisList(cx, args)))
        list->SetCellText(row, column, text);
    return true;
}

bool GetItemCount(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (CZyListCtrl* list = ThisList(cx, args)) args.rval().setInt32(list->RowCount());
    return true;
}

// An object, or null to forget the stored one.
bool SetItemData(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyListCtrl* list = ThisList(cx, args);
    int row = 0;
    if (!list || args.length() != 2 || !ZyScriptArgs::ToInt(cx, args[0], &row)) return true;
    // Other types, such as numbers, strings or undefined, match neither branch and leave the
    // stored object in place.
    if (args[1].isObject())
        list->SetRowData(row, &args[1].toObject());
    else if (args[1].isNull())
        list->SetRowData(row, nullptr);
    return true;
}

bool GetItemData(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyListCtrl* list = ThisList(cx, args);
    int row = 0;
    // Without an argument this asks for row 0. A row with no stored object leaves the result
    // untouched, so it does not come back as null.
    if (list && IntArg(cx, args, 0, 0, &row))
        if (JSObject* data = list->RowData(row)) args.rval().setObject(*data);
    return true;
}

bool SetCtrlVisible(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyListCtrl* list = ThisList(cx, args);
    int row = 0, column = 0;
    // All three arguments are required; the last is read as a truth value, so it need not be a
    // real boolean.
    if (list && args.length() == 3 && ZyScriptArgs::ToInt(cx, args[0], &row) && ZyScriptArgs::ToInt(cx, args[1], &column))
        list->SetCellControlVisible(row, column, ZyScriptArgs::ToBool(cx, args[2]));
    return true;
}

// Height [, width]: the width is the height when absent.
bool SetItemHeight(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyListCtrl* list = ThisList(cx, args);
    int height = 0, width = 0;
    // The height must be converted before IntArg runs, since it is the fallback: (24) sends 24 and
    // 24, (24, 80) sends 24 and 80. Three or more arguments change nothing.
    if (!list || args.length() < 1 || args.length() > 2 || !ZyScriptArgs::ToInt(cx, args[0], &height) ||
        !IntArg(cx, args, 1, height, &width))
        return true;
    list->SetRowSize(height, width);
    return true;
}

bool SetColumnWidth(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyListCtrl* list = ThisList(cx, args);
    int column = 0, width = 0;
    if (list && args.length() == 2 && ZyScriptArgs::ToInt(cx, args[0], &column) && ZyScriptArgs::ToInt(cx, args[1], &width))
        list->SetColumnWidthOf(column, width);
    return true;
}

bool MoveItem(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyListCtrl* list = ThisList(cx, args);
    int from = 0, to = 0;
    if (list && args.length() == 2 && ZyScriptArgs::ToInt(cx, args[0], &from) && ZyScriptArgs::ToInt(cx, args[1], &to))
        list->MoveRow(from, to);
    return true;
}

bool SelectAll(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (CZyListCtrl* list = ThisList(cx, args)) list->SelectAllRows();
    return true;
}

bool InvertSelect(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    if (CZyListCtrl* list = ThisList(cx, args)) list->InvertSelection();
    return true;
}

bool UnSelItem(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyListCtrl* list = ThisList(cx, args);
    int row = 0;
    if (list && args.length() == 1 && ZyScriptArgs::ToInt(cx, args[0], &row)) list->UnselectRow(row);
    return true;
}

bool IsSel(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyListCtrl* list = ThisList(cx, args);
    int row = 0;
    // With wrong arguments no boolean is set, so a script can tell that case from an unselected
    // row by comparing strictly with false.
    if (list && args.length() == 1 && ZyScriptArgs::ToInt(cx, args[0], &row))
        args.rval().setBoolean(list->IsRowSelected(row));
    return true;
}

bool SetColumnHide(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = ZyScriptArgs::Begin(argc, vp);
    CZyListCtrl* list = ThisList(cx, args);
    int column = 0;
    // A true second argument asks for hiding and a false one for showing the column again.
    if (list && args.length() == 2 && ZyScriptArgs::ToInt(cx, args[0], &column))
        list->HideColumn(column, ZyScriptArgs::ToBool(cx, args[1]));
    return true;
}

// The numbers only set each function's `length` in script. They do not enforce a count: GetValue
// says 2 but also runs with fewer.
const JSFunctionSpec methods[] = {
    JS_FN("InsertItem", InsertItem, 2, 0),
    JS_FN("UpdateItem", UpdateItem, 2, 0),
    JS_FN("GetItem", GetItem, 1, 0),
    JS_FN("DeleteItem", DeleteItem, 1, 0),
    JS_FN("ClearItem", ClearItem, 0, 0),
    JS_FN("GetCurSel", GetCurSel, 0, 0),
    JS_FN("SetCurSel", SetCurSel, 1, 0),
    JS_FN("GetValue", GetValue, 2, 0),
    JS_FN("SetValue", SetValue, 3, 0),
    JS_FN("GetText", GetText, 2, 0),
    JS_FN("SetText", SetText, 3, 0),
    JS_FN("GetItemCount", GetItemCount, 0, 0),
    JS_FN("SetItemData", SetItemData, 2, 0),
    JS_FN("GetItemData", GetItemData, 1, 0),
    JS_FN("SetCtrlVisible", SetCtrlVisible, 3, 0),
    JS_FN("SetItemHeight", SetItemHeight, 2, 0),
    JS_FN("SetColumnWidth", SetColumnWidth, 2, 0),
    JS_FN("MoveItem", MoveItem, 2, 0),
    JS_FN("SelectAll", SelectAll, 0, 0),
    JS_FN("InvertSelect", InvertSelect, 0, 0),
    JS_FN("UnSelItem", UnSelItem, 1, 0),
    JS_FN("IsSel", IsSel, 1, 0),
    JS_FN("SetColumnHide", SetColumnHide, 2, 0),
    JS_FS_END,
};

}  // namespace

JSObject* JSListCtrl::Register(CJavaScript& js) {
    // Rooted because both registrations below allocate, and a collection in between could free or
    // move the parent object.
    JS::RootedObject parent(js.GetJsContext(), JSWidget::NewPrototypeParent(js));
    JSListCtrlColumn::Register(js, parent);
    return JSWidget::RegisterDerived(js, parent, &jsClass, Construct, nullptr, methods);
}
