#pragma once

#include <QByteArray>
#include <QString>

// What "Расширенное" shows of the register's answers.

// The fiscal storage's support of the update service: 0, 1 and 255 by their meaning, any other
// value as unknown.
QString OsuSupportValueToString(int value);

// The upgrade board's version in the raw answer: the bytes from the third on, as 8-bit text, without
// the blanks and control characters around it.
QString BoardVersionText(const QByteArray &answer);
