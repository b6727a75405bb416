#pragma once

namespace engine::gridcells {

// The counting rules shared by the grids that place children in cells: the toolkit's grid and
// the game's own grids, whose constraint, corner and axis enumerations number their values
// alike (constraint: 0 flexible, 1 fixed columns, 2 fixed rows; corner: 0 upper left,
// 1 upper right, 2 lower left, 3 lower right).

// Lines needed for n cells at `perLine` a line; the small bias keeps an exact division from
// rounding up through float error. A count below 1 counts as 1.
int LinesFor(int n, int perLine);

// Cells that fit along a length with padding and spacing: at least 1, and the largest int when
// a cell and its gap take no room.
int CellsThatFit(float length, float padding, float cell, float spacing);

// The column counts a grid asks of its parent: the smallest and the preferred.
struct ColumnCounts {
    int minimum;
    int preferred;
};
ColumnCounts InputColumns(int constraint, int count, int n);
// The rows a grid asks of its parent once its width is settled (`fitX` columns fit in it).
int InputRows(int constraint, int count, int n, int fitX);

// The block of cells a grid of n > 0 children actually uses.
struct Block {
    int perMainAxis;  // cells before the start axis wraps
    int columns;
    int rows;
};
// `fitX` and `fitY`: the cells that fit across and down, used by the flexible constraint.
Block UsedBlock(int constraint, int count, int n, int fitX, int fitY, bool horizontalFirst);

struct Cell {
    int column;
    int row;
};
// Where the i-th child goes, counted from the upper-left cell of the block.
Cell CellOf(int i, const Block& block, bool horizontalFirst, int corner);

}  // namespace engine::gridcells
