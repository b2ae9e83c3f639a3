/*
 * Builds the modal about box: a painted register picture beside the product and firm labels, two
 * read-only version fields and an OK button. ShowAboutBox makes the dialog on the stack and runs
 * it modally, so it is destroyed once it has closed.
 */
#include "fmuAbout.h"

#include "ModalDialogs.h"
#include "untVInfo.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The box's own picture, not the banner's: the register seen from the front, its display lit and its
// keys below.
QPixmap AboutPicture()
{
    // Drawn at run time on a 64×64 transparent pixmap, so no image file is needed.
    QPixmap picture(64, 64);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2f, 0x4f, 0x6f));
    painter.drawRoundedRect(QRectF(4, 4, 56, 56), 6, 6);
    painter.setBrush(QColor(0x7f, 0xd0, 0x7f));
    painter.drawRoundedRect(QRectF(10, 10, 44, 14), 2, 2);
    painter.setBrush(QColor(0xe0, 0xe0, 0xe0));
    // Three rows of four keys: columns start at 10, 21.5, 33 and 44.5, so the last 8-wide key ends
    // at 52.5, inside the display's span from 10 to 54. The rows end at 55, inside the body, which
    // ends at 60.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            painter.drawRoundedRect(QRectF(10 + column * 11.5, 30 + row * 9.5, 8, 6), 1, 1);
    return picture;
}

QLineEdit *VersionField(const char *name, QWidget *parent)
{
    // Read-only so the version can be selected and copied but not changed.
    auto *field = new QLineEdit(GetModuleVersion(), parent);
    field->setObjectName(QLatin1String(name));
    field->setReadOnly(true);
    return field;
}

} // namespace

// TBaseForm receives the dialog itself as its form.
TfmAbout::TfmAbout(QWidget *owner) : QDialog(owner), TBaseForm(this)
{
    setObjectName(QStringLiteral("fmAbout"));
    setWindowTitle(QStringLiteral("О программе"));
    auto *title = new QLabel(QStringLiteral("<h3>Бенвора</h3>Тест драйвера ККТ"), this);
    title->setObjectName(QStringLiteral("lblProduct"));
    auto *firm = new QLabel(QStringLiteral("Ондрел"), this);
    firm->setObjectName(QStringLiteral("lblFirm"));
    auto *versions = new QFormLayout;
    // The program carries no separate driver version: both fields show its own.
    versions->addRow(QStringLiteral("Версия драйвера:"), VersionField("edtDriverVersion", this));
    versions->addRow(QStringLiteral("Версия теста:"), VersionField("edtTestVersion", this));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgPicture"));
    picture->setPixmap(AboutPicture());
    auto *texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addWidget(firm);
    auto *head = new QHBoxLayout;
    // The picture is aligned to the top and takes no stretch; the texts' layout gets stretch 1 and
    // takes the width left over.
    head->addWidget(picture, 0, Qt::AlignTop);
    head->addLayout(texts, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(versions);
    layout->addWidget(buttons);
}

void ShowAboutBox(QWidget *owner)
{
    // ExecModal returns once the box has closed, and the box then leaves scope.
    TfmAbout about(owner);
    ExecModal(&about);
}
