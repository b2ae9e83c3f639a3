#include "fmuAbout.h"

#include "ModalDialogs.h"
#include "untVInfo.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QLineEdit *VersionField(const char *name, QWidget *parent)
{
    auto *field = new QLineEdit(GetModuleVersion(), parent);
    field->setObjectName(QLatin1String(name));
    field->setReadOnly(true);
    return field;
}

} // namespace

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
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(firm);
    layout->addLayout(versions);
    layout->addWidget(buttons);
}

void ShowAboutBox(QWidget *owner)
{
    TfmAbout about(owner);
    ExecModal(&about);
}
