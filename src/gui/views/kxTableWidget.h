// kxTableWidget: a scrollable grid of rows x columns of cells under a column header and beside a
// row header (both selectable kxHeader children). A cell shows an element (text the table
// paints), an embedded widget placed one pixel inside its grid lines, or a property editor bound
// to a value that the cell's own holder object keeps. The table keeps one rectangular range
// selection of cells; a click on a cell selects it, a click on a header section selects the whole
// column or row, and focusing or pressing an embedded widget drops the selection silently.
//
// Rows and columns are addressed from 0; an index outside the table is ignored. The headers follow
// the counts at their end only, so titles and sizes stay at their positions when a row or column
// is inserted or deleted in the middle. The row header's section sizes give the row heights, the
// column header's the column widths; every structural change and every section size change lays
// the cells out again at once, except within refitRows and refitColumns, which lay them out once
// at their end. A frame paints only the cells in view, found by bisection over the laid-out row and
// column edges.
//
// Signals: "sigSelectionChanged"() after a range selected at least one cell;
// "sigCellPropertyChanging" and "sigCellPropertyChanged"(int32 row, int32 column, uint64 value
// word) around an edit in a property cell; "viewPortSizeChanged"() and "scrollView"(x, y) from the
// scrollable base.
#pragma once

#include "kxBaseScrollable.h"
#include "kxTableWidgetSelect.h"

struct kxBaseModel;
struct kxHeader;
struct kxIntArray;
struct kxObject;
struct kxProperty;
struct kxPtrArray;
struct kxString;
struct kxStringArray;
struct kxTableWidgetCell;
struct kxTableWidgetElement;

#define kxTableWidget_METHODS(X, C)                                                                             \
  X(C, OVERRIDE, create)                                                                                        \
  X(C, OVERRIDE, destroy)                                                                                       \
  /* The content size: all sections of both headers plus one grid line, plus the header offsets. */             \
  X(C, OVERRIDE, getPreferredSize)                                                                              \
  /* Hover, tooltips, focus and the selection of the cell pressed with the left button. */                      \
  X(C, OVERRIDE, processMouseEvent)                                                                             \
  /* A size event places both headers first. */                                                                 \
  X(C, OVERRIDE, processWidgetEvent)                                                                            \
  /* The tooltip of the cell under the mouse, owned by the cell; null when none is hovered. */                  \
  X(C, OVERRIDE, getToolTip)                                                                                    \
  /* Slot of the viewport's "painted": the grid, the elements and the selection outlines. */                    \
  X(C, NEW, void, paintViewPort, kxWidget* viewport, kxPainter* painter)                                        \
  /* Scroll ranges from the content size; the headers and viewport follow it. */                                \
  X(C, NEW, void, updateViewPort)                                                                               \
  /* Stores the offsets, scrolls the headers along and moves the embedded widgets. */                           \
  X(C, NEW, void, scrollView, kxInt32 x, kxInt32 y)                                                             \
  /* Removes rows at the end or appends rows of empty cells (one column first when there is none);              \
     a negative count, or one that would pass the cell limit, changes nothing. */                               \
  X(C, NEW, void, setNumRows, kxInt32 count)                                                                    \
  /* The same for columns; rows are never created. */                                                           \
  X(C, NEW, void, setNumCols, kxInt32 count)                                                                    \
  /* The cell takes the element (and holds a reference), dropping its previous element, widget and              \
     property; a null element or a missing cell changes nothing. */                                             \
  X(C, NEW, void, setCellElement, kxTableWidgetElement* element, kxInt32 row, kxInt32 column)                   \
  /* The cell's element, owned by the cell; null when none. */                                                  \
  X(C, NEW, kxTableWidgetElement*, getCellElement, kxInt32 row, kxInt32 column)                                 \
  /* The cell takes the widget (and holds a reference) into the viewport over the cell; null only               \
     empties the slot. Its previous widget is released. */                                                      \
  X(C, NEW, void, setCellWidget, kxWidget* widget, kxInt32 row, kxInt32 column)                                 \
  /* The cell's widget, owned by the cell; null when none. */                                                   \
  X(C, NEW, kxWidget*, getCellWidget, kxInt32 row, kxInt32 column)                                              \
  /* Makes the cell a property cell holding a value of the property type typeName, edited by the                \
     type's registered editor; false (no property cell) for a missing cell, a type without editor,              \
     a value the holder refuses or an editor that cannot be made. */                                            \
  X(C, NEW, bool, setCellProperty, const char* typeName, const void* value, kxInt32 row, kxInt32 column)        \
  /* Copies the property cell's value into out; false for any other cell. */                                    \
  X(C, NEW, bool, getCellProperty, void* out, kxInt32 row, kxInt32 column)                                      \
  X(C, NEW, kxInt32, getNumRows)                                                                                \
  X(C, NEW, kxInt32, getNumCols)                                                                                \
  /* Inserts a row of empty cells before index; past the end appends; negative is ignored. */                   \
  X(C, NEW, void, insertRow, kxInt32 index)                                                                     \
  X(C, NEW, void, insertCol, kxInt32 index)                                                                     \
  /* Releases the row's or column's cells; a bad index removes nothing but lays out again. */                   \
  X(C, NEW, void, deleteRow, kxInt32 index)                                                                     \
  X(C, NEW, void, deleteCol, kxInt32 index)                                                                     \
  /* Releases every cell: 0 rows, 0 columns, no selection. */                                                   \
  X(C, NEW, void, clear)                                                                                        \
  X(C, NEW, void, setRowSize, kxInt32 row, kxInt32 size)                                                        \
  /* 0 for a missing row. */                                                                                    \
  X(C, NEW, kxInt32, getRowSize, kxInt32 row)                                                                   \
  X(C, NEW, void, setColSize, kxInt32 column, kxInt32 size)                                                     \
  X(C, NEW, kxInt32, getColSize, kxInt32 column)                                                                \
  /* Slots of the column and row header's "sigSectionSizeChanged": lay the cells out again. */                  \
  X(C, NEW, void, slotSectionWSizeChanged, kxInt32 index)                                                       \
  X(C, NEW, void, slotSectionHSizeChanged, kxInt32 index)                                                       \
  /* Copies the title into the header section (which is measured again); nothing for a bad index. */            \
  X(C, NEW, void, setColumnTitle, kxInt32 column, kxString* title)                                              \
  /* The header's own title; null for a bad index. */                                                           \
  X(C, NEW, kxString*, getColumnTitle, kxInt32 column)                                                          \
  X(C, NEW, void, setRowTitle, kxInt32 row, kxString* title)                                                    \
  X(C, NEW, kxString*, getRowTitle, kxInt32 row)                                                                \
  /* Titles of the first min(count, array size) sections, in order. */                                          \
  X(C, NEW, void, setRowTitles, kxStringArray* titles)                                                          \
  X(C, NEW, void, setColumnTitles, kxStringArray* titles)                                                       \
  /* Appends copies of every section title to out. */                                                           \
  X(C, NEW, void, getRowTitles, kxStringArray* out)                                                             \
  X(C, NEW, void, getColumnTitles, kxStringArray* out)                                                          \
  X(C, NEW, void, refitRows)                                                                                    \
  X(C, NEW, void, refitColumns)                                                                                 \
  /* Sizes the row to its tallest content plus 6 (0 with a widget); nothing without content. */                 \
  X(C, NEW, void, refitRow, kxInt32 row)                                                                        \
  /* Sizes the column to its widest content plus 6 (0 with a widget); nothing without content. */               \
  X(C, NEW, void, refitColumn, kxInt32 column)                                                                  \
  /* Slots of the headers' "sigSectionClicked": select the whole column or row. */                              \
  X(C, NEW, void, slotHSectionClicked, kxInt32 column)                                                          \
  X(C, NEW, void, slotVSectionClicked, kxInt32 row)                                                             \
  /* Copies the stored range (as it was given) to out; false when nothing is selected. */                       \
  X(C, NEW, bool, getSelectionRange, kxTableWidgetSelect* out)                                                  \
  /* Selects the cells of the range that exist and emits "sigSelectionChanged" when there was one;              \
     otherwise the selection is left empty and nothing is emitted. */                                           \
  X(C, NEW, void, setSelectionRange, const kxTableWidgetSelect* range)                                          \
  /* Clears every cell's selected flag and the stored range; emits nothing. */                                  \
  X(C, NEW, void, clearSelection)                                                                               \
  /* The element of the cell at (x, y) in the table's coordinates, owned by the cell, with the cell's           \
     indices in outRow and outColumn when given; null when no cell is there. */                                 \
  X(C, NEW, kxTableWidgetElement*, getCellElementAt, kxInt32 x, kxInt32 y, kxInt32* outRow, kxInt32* outColumn) \
  /* Slots of a property cell's value property: report the edit with the cell's row and column. */              \
  X(C, NEW, void, slotCellPropertyChanged, kxObject* holder, kxProperty* property)                              \
  X(C, NEW, void, slotCellPropertyChanging, kxObject* holder, kxProperty* property)                             \
  /* Copies the text (when given) into the cell's tooltip and hands it to the cell's widget. */                 \
  X(C, NEW, void, setCellTooltip, kxString* text, kxInt32 row, kxInt32 column)                                  \
  /* The cell's tooltip, owned by the cell; null for a missing cell. */                                         \
  X(C, NEW, kxString*, getCellTooltip, kxInt32 row, kxInt32 column)                                             \
  /* Append the selected sections of the row (column) header; true when out is not empty. */                    \
  X(C, NEW, bool, getSelectedRows, kxIntArray* out)                                                             \
  X(C, NEW, bool, getSelectedCols, kxIntArray* out)                                                             \
  /* Forward to the property cell's editor; false when the cell is no property cell or its widget is            \
     no property editor. */                                                                                     \
  X(C, NEW, bool, setCellPropertyUnitType, kxString* unitType, kxInt32 row, kxInt32 column)                     \
  X(C, NEW, bool, getCellPropertyUnitType, kxString* out, kxInt32 row, kxInt32 column)                          \
  /* (): the selection changed. */                                                                              \
  X(C, SIGNAL, "sigSelectionChanged")                                                                           \
  /* (row, column, value word): around an edit in a property cell. */                                           \
  X(C, SIGNAL, "sigCellPropertyChanging", kxInt32, kxInt32, kxUInt64)                                           \
  X(C, SIGNAL, "sigCellPropertyChanged", kxInt32, kxInt32, kxUInt64)

#define kxTableWidget_FIELDS(X, C)                                                          \
  /* One kxArray per row, holding the row's kxTableWidgetCell records by value. */          \
  X(C, FRESH, kxPtrArray, rows)                                                             \
  /* Children of the table, after the viewport. */                                          \
  X(C, CHILD, kxHeader, hHeader)                                                            \
  X(C, CHILD, kxHeader, vHeader)                                                            \
  /* Made with the first property cell. */                                                  \
  X(C, LATER, kxBaseModel, model)                                                           \
  /* Where each row (column) starts in content coordinates, and after the last one where it \
     ends, as the last layout found them: the cells' geometry. Made by the first layout. */ \
  X(C, LATER, kxIntArray, rowEdges)                                                         \
  X(C, LATER, kxIntArray, columnEdges)
struct kxTableWidget : kxBaseScrollable {
  KX_MEMBERS(kxTableWidget, kxBaseScrollable)
  KX_FIELDS(kxTableWidget)
  kxInt32 scrollX;
  kxInt32 scrollY;
  kxInt32 vLineStep;
  kxInt32 numRows;
  kxInt32 numCols;
  kxTableWidgetSelect selection;
  // The cell last found under the mouse, -1 -1 for none; it follows its cell when rows or
  // columns are inserted before it and is never kept across a deletion.
  kxInt32 hoveredRow;
  kxInt32 hoveredColumn;
  // Set while refitRows or refitColumns runs: the section size slots wait for the one layout at
  // its end, and updateViewPort only notes that it is due then.
  kxUInt8 refitting;
  kxUInt8 viewPortDue;
};
KX_CLASS(kxTableWidget)

// The most cells a table holds: a larger count is refused.
inline constexpr kxInt64 kxTableWidget_maxCells = kxInt64(1) << 22;

// The cell record at (row, column), owned by the table; null outside the table. The records of a
// row lie by value in one block: the pointer is good until a column is next inserted or deleted,
// the column count set or the table cleared.
kxTableWidgetCell* kxTableWidget_getCell(kxTableWidget* table, kxInt32 row, kxInt32 column);
// The cell's box in content coordinates as the last layout gave it, (0, 0, 80, 20) before any
// layout; (0, 0, 0, 0) outside the table.
kxRect kxTableWidget_getCellRect(kxTableWidget* table, kxInt32 row, kxInt32 column);
// Where the cell area starts: the row header's width and the column header's height, each 0 when
// that header is hidden.
void kxTableWidget_getXYOffset(kxTableWidget* table, kxInt32* x, kxInt32* y);
// Gives the cells their geometry from the header section sizes (the row and column edges), then
// places the embedded widgets.
void kxTableWidget_layout(kxTableWidget* table);
// Places every embedded widget one pixel inside its cell, shifted by headers and scrolling.
void kxTableWidget_layoutCellWidgets(kxTableWidget* table);
// The content size: section sums plus one grid line, plus the header offsets.
kxSize kxTableWidget_recomputeViewSize(kxTableWidget* table);
// Gives every property cell's holder the row and column where the cell now stands, so that its
// edits are reported there after rows or columns were inserted or deleted before it.
void kxTableWidget_renumberPropertyCells(kxTableWidget* table);
// The cell whose on-screen box holds (x, y), with its indices when asked; null when none. The
// pointer is good as long as kxTableWidget_getCell's.
kxTableWidgetCell* kxTableWidget_getTableElementAt(kxTableWidget* table, kxInt32 x, kxInt32 y, kxInt32* outRow,
                                                   kxInt32* outColumn);
