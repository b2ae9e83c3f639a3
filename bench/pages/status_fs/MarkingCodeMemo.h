#pragma once

#include "DataMemo.h"

// A marking code as the user edits it: the group separator (character 29), which a memo cannot show,
// stands written as "<0x1D>", whether typed (Ctrl+]) or pasted.
class TMarkingCodeMemo : public TDataMemo
{
    Q_OBJECT

public:
    TMarkingCodeMemo(const QString &name, const QString &text, QWidget *parent = nullptr);

    // The lines joined (a lone LF kept), the separators as written.
    QString Lines() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // A paste also rewrites the clipboard, so the code pasted elsewhere from it reads the same.
    void insertFromMimeData(const QMimeData *source) override;
};

// The separator as the memo writes it.
inline constexpr char GroupSeparatorText[] = "<0x1D>";

// The code the driver takes: every "<0x1D>", in any letter case, the character 29.
QString SeparatorsToCode(QString text);
