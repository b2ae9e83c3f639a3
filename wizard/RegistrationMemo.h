#pragma once

class QPlainTextEdit;
class QWidget;

// The read-only text block the registration pages show their report in: a fixed-pitch font, so the
// report's columns line up, and no wrapping.
QPlainTextEdit *CreateRegistrationMemo(QWidget *parent);
