#pragma once

#include <QCheckBox>
#include <array>

// Check boxes that stand for the bits of a code, the box at index n for bit n; a missing box (nullptr)
// is a bit no box shows.

template <size_t N> int CheckedBits(const std::array<QCheckBox *, N> &boxes)
{
    int value = 0;
    for (size_t bit = 0; bit < N; ++bit)
        if (boxes[bit] && boxes[bit]->isChecked())
            value |= 1 << bit;
    return value;
}

template <size_t N> void SetCheckedBits(const std::array<QCheckBox *, N> &boxes, int value)
{
    for (size_t bit = 0; bit < N; ++bit)
        if (boxes[bit])
            boxes[bit]->setChecked(value & (1 << bit));
}
