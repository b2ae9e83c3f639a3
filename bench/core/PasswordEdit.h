#pragma once

#include <QLineEdit>

// The main window's password field: digits only, and a paste is tested before it happens.
class TPasswordEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TPasswordEdit(QWidget *parent = nullptr);

    // Tests the clipboard text and pastes it; a refused text raises and leaves the field unchanged.
    void PasteChecked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};

// The paste check: over 1024 characters, or not an integer, raises.
void CheckPasswordText(const QString &text);
