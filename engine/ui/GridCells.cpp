/*
 * Does the integer arithmetic of a grid: how many columns and rows to ask for, which block of
 * cells is used and where a child falls in it. InputColumns and InputRows serve the size request,
 * UsedBlock and CellOf the placement. Nothing is stored between calls.
 */
#include "engine/ui/GridCells.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine::gridcells {

namespace {
constexpr int kFixedColumnCount = 1;
constexpr int kFixedRowCount = 2;

int AtLeastOne(int count) { return std::max(1, count); }
int CeilDiv(int n, int per) { return static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(per))); }
}  // namespace

// Seven cells at 3 a line give 2.333 - 0.001, rounded up to 3; six give 1.999, rounded up to 2.
int LinesFor(int n, int perLine) {
    return static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(AtLeastOne(perLine)) - 0.001f));
}

// k cells have k - 1 gaps, so adding one spacing to the length makes each cell cost a whole step:
// (340 - 20 + 10) / (100 + 10) = 3.
int CellsThatFit(float length, float padding, float cell, float spacing) {
    float step = cell + spacing;
    if (step <= 0.0f) return INT_MAX;
    return std::max(1, static_cast<int>(std::floor((length - padding + spacing + 0.001f) / step)));
}

ColumnCounts InputColumns(int constraint, int count, int n) {
    switch (constraint) {
        case kFixedColumnCount: return {AtLeastOne(count), AtLeastOne(count)};
        case kFixedRowCount: return {LinesFor(n, count), LinesFor(n, count)};
        // Flexible prefers a roughly square grid: 10 children ask for 4 columns.
        default: return {1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))))};
    }
}

int InputRows(int constraint, int count, int n, int fitX) {
    switch (constraint) {
        case kFixedColumnCount: return LinesFor(n, count);
        case kFixedRowCount: return AtLeastOne(count);
        default: return CeilDiv(n, AtLeastOne(fitX));
    }
}

Block UsedBlock(int constraint, int count, int n, int fitX, int fitY, bool horizontalFirst) {
    int cellsX = fitX;
    int cellsY = fitY;
    if (constraint == kFixedColumnCount) {
        cellsX = AtLeastOne(count);
        cellsY = LinesFor(n, cellsX);
    } else if (constraint == kFixedRowCount) {
        cellsY = AtLeastOne(count);
        cellsX = LinesFor(n, cellsY);
    }
    cellsX = AtLeastOne(cellsX);
    cellsY = AtLeastOne(cellsY);
    // std::clamp needs lo <= hi: with no children the block is empty.
    const int most = std::max(1, n);
    // The wrap count stays untrimmed while the block shrinks to the cells in use: 3 children where
    // 5 fit give {5, 3, 1}, so alignment sees 3 columns.
    if (horizontalFirst) return {cellsX, std::clamp(cellsX, 1, most), std::clamp(cellsY, 1, std::max(1, CeilDiv(n, cellsX)))};
    return {cellsY, std::clamp(cellsX, 1, std::max(1, CeilDiv(n, cellsY))), std::clamp(cellsY, 1, most)};
}

Cell CellOf(int i, const Block& block, bool horizontalFirst, int corner) {
    Cell c = horizontalFirst ? Cell{i % block.perMainAxis, i / block.perMainAxis} : Cell{i / block.perMainAxis, i % block.perMainAxis};
    // Odd corners are the right ones and 2 and 3 the lower ones. In a block of 3 columns, column 0
    // becomes 2.
    if (corner % 2 == 1) c.column = block.columns - 1 - c.column;
    if (corner / 2 == 1) c.row = block.rows - 1 - c.row;
    return c;
}

}  // namespace engine::gridcells
