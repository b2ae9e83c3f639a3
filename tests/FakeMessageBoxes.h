/*
 * Takes the place of the program's message boxes while it lives, installing itself when made and
 * removing itself when destroyed. It keeps each shown text in a list by kind. Confirmations answer
 * from ConfirmAnswer, and Yes/No questions answer from YesNoAnswers in turn, falling back to
 * YesNoAnswer.
 */
#pragma once

#include "MessageBoxes.h"

#include <QStringList>

// Records every message box instead of showing it; installed for its lifetime.
class TFakeMessageBoxes : public IMessageBoxes
{
public:
    TFakeMessageBoxes() { SetMessageBoxes(this); }
    ~TFakeMessageBoxes() override { SetMessageBoxes(nullptr); }

    void ShowError(QWidget *, const QString &text) override { Errors << text; }
    void ShowCaptionedError(QWidget *, const QString &text, const QString &title) override
    {
        // Titled boxes are kept as "title: text", while ShowError keeps the bare text in the same
        // list.
        Errors << title + QStringLiteral(": ") + text;
    }
    void ShowInformation(QWidget *, const QString &text, const QString &title) override
    {
        Informations << title + QStringLiteral(": ") + text;
    }
    void ShowWarning(QWidget *, const QString &text, const QString &title) override
    {
        Warnings << title + QStringLiteral(": ") + text;
    }
    void ShowMessage(QWidget *, const QString &text, const QString &title) override
    {
        Messages << title + QStringLiteral(": ") + text;
    }
    bool ConfirmWarning(QWidget *, const QString &text, const QString &) override
    {
        // Only the text is kept, without the title, unlike WarnYesNo's entries in the same list.
        Warnings << text;
        return ConfirmAnswer;
    }
    bool ConfirmWarningDefaultOk(QWidget *parent, const QString &text, const QString &title) override
    {
        // It is recorded and answered exactly like ConfirmWarning.
        return ConfirmWarning(parent, text, title);
    }
    bool AskYesNo(QWidget *, const QString &text, const QString &) override
    {
        Questions << text;
        // Queued answers are used first, one per question, and YesNoAnswer after them.
        return YesNoAnswers.isEmpty() ? YesNoAnswer : YesNoAnswers.takeFirst();
    }
    bool WarnYesNo(QWidget *, const QString &text, const QString &title, bool noByDefault) override
    {
        Warnings << title + QStringLiteral(": ") + text;
        // NoDefaults gets one entry per WarnYesNo call only, not per AskYesNo.
        NoDefaults << noByDefault;
        return YesNoAnswers.isEmpty() ? YesNoAnswer : YesNoAnswers.takeFirst();
    }

    QStringList Errors;
    QStringList Informations;
    QStringList Messages;
    QStringList Warnings;
    QStringList Questions;
    bool ConfirmAnswer = false;
    bool YesNoAnswer = false;
    QList<bool> NoDefaults;  // per Yes/No warning: whether No was its default
    QList<bool> YesNoAnswers;  // the answers to the next questions in turn; YesNoAnswer after them
};
