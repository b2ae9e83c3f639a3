#pragma once

#include <QApplication>
#include <QFont>
#include <QTest>

// The application's font, made `scale` times as large for a test: a layout must hold under a wider font
// than the machine's, whatever fonts it has. The font before comes back when the test ends.
class TApplicationFont
{
public:
    explicit TApplicationFont(double scale) : FBefore(QApplication::font())
    {
        QFont font = FBefore;
        font.setPointSizeF(FBefore.pointSizeF() * scale);
        QApplication::setFont(font);
    }
    ~TApplicationFont() { QApplication::setFont(FBefore); }
    TApplicationFont(const TApplicationFont &) = delete;
    TApplicationFont &operator=(const TApplicationFont &) = delete;

private:
    QFont FBefore;
};

// The application's font in another family at the same size, for a test: lines of another height than
// the machine's font has. The setup script installs the family; a test fails, not passes, without it.
class TApplicationFamily
{
public:
    explicit TApplicationFamily(const QString &family) : FBefore(QApplication::font())
    {
        QFont font = FBefore;
        font.setFamily(family);
        QApplication::setFont(font);
    }
    ~TApplicationFamily() { QApplication::setFont(FBefore); }
    TApplicationFamily(const TApplicationFamily &) = delete;
    TApplicationFamily &operator=(const TApplicationFamily &) = delete;

    QFont Before() const { return FBefore; }

private:
    QFont FBefore;
};

// The rows of a test's data that runs it under the application's font and under one half as large again
// (column "scale").
inline void AddFontRows()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("application font") << 1.0;
    QTest::newRow("wider font") << 1.5;
}
