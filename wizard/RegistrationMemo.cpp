/*
 * Creates the report memo in one call and hands it to the given parent, which as its Qt parent
 * deletes it.
 */
#include "RegistrationMemo.h"

#include <QFontDatabase>
#include <QPlainTextEdit>

QPlainTextEdit *CreateRegistrationMemo(QWidget *parent)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(QStringLiteral("Memo"));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return memo;
}
