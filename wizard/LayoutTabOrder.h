#pragma once

class QWidget;

// Sets the Tab order of `page`'s controls to the order its layouts draw them in: top to bottom, a row
// left to right, a group box's controls where the box stands. A control joins the Tab order as it is
// made, and a page often makes shared or later controls before the ones drawn above them. Controls
// outside any layout keep their place.
void OrderTabsByLayout(QWidget *page);
