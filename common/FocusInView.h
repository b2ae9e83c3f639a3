#pragma once

class QWidget;

// Gives `control` the focus and scrolls every scroll area it lies in until it is in view, so what the
// user types next goes where they can see it. A page scrolled in its site or tab, a dialog's scrolling
// body: Qt scrolls to a control the Tab key reaches, but not to one given the focus by the program.
void FocusInView(QWidget *control);

// Scrolls every scroll area `control` lies in until it is in view, its layouts settled first.
void ScrollIntoView(QWidget *control);
