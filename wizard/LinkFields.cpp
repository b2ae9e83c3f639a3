/*
 * Builds a link page's address, mask, gateway, DNS and port edits and checks what is typed in
 * them. It also moves dotted addresses to and from four one-byte fields of a driver table. The
 * constructor puts the edits on `page` and pairs each with its label in one form layout. Caption
 * reads the label back from that layout, so every error names the field as the user sees it.
 * Static runs every check before a caller writes anything. MakeDHCPBox must come after the
 * constructor, since it disables edits the constructor made, and the object must live as long as
 * the page.
 */
#include "LinkFields.h"

#include "IPAddressEdit.h"
#include "NamedControls.h"
#include "untUtils.h"
#include "wizard/untDriver.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRegularExpressionValidator>

#include <bit>

namespace {

quint32 Number(const QString &address)
{
    quint32 number = 0;
    for (const QString &octet : address.split(u'.'))
        number = number << 8 | quint32(octet.toUInt());
    return number;
}

// One a host can have: not "this network" (0.x.x.x), nor multicast, reserved or broadcast (224 on).
bool HostNumber(quint32 number)
{
    // Only the first octet decides: 10.x.x.x gives 10 and passes, 0.x.x.x and 224.x.x.x on are
    // refused.
    const quint32 first = number >> 24;
    return first != 0 && first < 224;
}

TIPAddressEdit *AddressEdit(const char *name, QWidget *parent)
{
    auto *edit = new TIPAddressEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

} // namespace

QString ReadOctets(int table, int firstField)
{
    QStringList octets;
    for (int field = firstField; field < firstField + 4; ++field)
        octets << QString::number(DriverReadTableInt(table, 1, field));
    return octets.join(u'.');
}

void WriteOctets(int table, int firstField, const QString &address)
{
    // Needs at least four dotted parts, as Address returns; at(i) on a shorter list is not
    // allowed.
    const QStringList parts = address.split(u'.');
    for (int i = 0; i < 4; ++i)
        DriverWriteTableField(table, 1, firstField + i, parts.at(i).toInt());
}

TLinkFields::TLinkFields(QWidget *page, TDNS dns)
{
    ipStatic = AddressEdit("ipStatic", page);
    ipMask = AddressEdit("ipMask", page);
    ipGateway = AddressEdit("ipGateway", page);
    ipDNS = AddressEdit("ipDNS", page);
    if (dns == TDNS::Shown) {
        // Read, selected and copied, but not typed in: what was typed would be thrown away unsaid. The
        // window's colour behind it tells it from the fields that are written.
        ipDNS->setReadOnly(true);
        // Only the Active and Inactive groups get the window colour; the Disabled group keeps its
        // own.
        QPalette colours = ipDNS->palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            colours.setColor(group, QPalette::Base, colours.color(group, QPalette::Window));
        ipDNS->setPalette(colours);
    }
    edtTCPPort = new QLineEdit(page);
    edtTCPPort->setObjectName(QStringLiteral("edtTCPPort"));
    // Takes digits only, the empty text too; the range 1..65535 is left to Port.
    edtTCPPort->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtTCPPort));
    edtTCPPort->setMaximumWidth(80);
    lbl1 = NamedLabel("lbl1", QStringLiteral("IP адрес:"), page);
    lbl2 = NamedLabel("lbl2", QStringLiteral("Маска:"), page);
    lbl3 = NamedLabel("lbl3", QStringLiteral("Шлюз:"), page);
    lbl4 = NamedLabel("lbl4", QStringLiteral("DNS:"), page);

    // The rows' order is the order the page draws them in, and each field's label is found again
    // here by Caption.
    FForm = new QFormLayout;
    FForm->addRow(lbl1, ipStatic);
    FForm->addRow(lbl2, ipMask);
    FForm->addRow(lbl3, ipGateway);
    FForm->addRow(lbl4, ipDNS);
    // The port's label is kept in no member, so EnableAddress cannot reach it and the port row
    // stays enabled.
    FForm->addRow(NamedLabel("lbl5", QStringLiteral("Порт:"), page), edtTCPPort);
}

void TLinkFields::EnableAddress(bool enable)
{
    for (QWidget *control : std::initializer_list<QWidget *>{ipStatic, ipMask, ipGateway, ipDNS, lbl1, lbl2, lbl3, lbl4})
        control->setEnabled(enable);
}

// `field` must be one of the five edits added with a label in the constructor: "Маска:" gives
// "Маска".
QString TLinkFields::Caption(QWidget *field) const
{
    // The label without its colon.
    return qobject_cast<const QLabel *>(FForm->labelForField(field))->text().chopped(1);
}

int TLinkFields::Port() const
{
    return CheckedPort(edtTCPPort->text(), Caption(edtTCPPort));
}

// An empty result is what the edit returns when it does not hold a whole address.
QString TLinkFields::Address(TIPAddressEdit *edit) const
{
    const QString address = edit->Address();
    if (address.isEmpty())
        RaiseBadField(Caption(edit));
    return address;
}

TLinkFields::TStatic TLinkFields::Static(bool dns) const
{
    // A braced list is evaluated left to right, so the first bad edit in the drawn order is the
    // one reported.
    TStatic typed{Address(ipStatic), Address(ipMask), Address(ipGateway), dns ? Address(ipDNS) : QString()};
    const quint32 address = Number(typed.Address);
    if (!HostNumber(address))
        RaiseBadField(Caption(ipStatic));
    const quint32 mask = Number(typed.Mask);
    const int ones = std::popcount(mask);
    if (ones < 1 || ones > 30 || mask != ~quint32(0) << (32 - ones))
        RaiseBadField(Caption(ipMask));
    // Neither the network's own address nor its broadcast.
    const auto onNetwork = [mask, address](quint32 other) {
        return HostNumber(other) && (other & mask) == (address & mask) && (other & ~mask) != 0 && (other & ~mask) != ~mask;
    };
    if (!onNetwork(address))
        RaiseBadField(Caption(ipStatic));
    if (const quint32 gateway = Number(typed.Gateway); gateway != 0 && !onNetwork(gateway))
        RaiseBadField(Caption(ipGateway));
    // The DNS server need not be on the address's network, only a host's address.
    if (dns && Number(typed.DNS) != 0 && !HostNumber(Number(typed.DNS)))
        RaiseBadField(Caption(ipDNS));
    return typed;
}

// The box starts ticked, so the edits start disabled to match. The page is the connection's
// context, so the connection ends with the page.
QCheckBox *TLinkFields::MakeDHCPBox(QWidget *page)
{
    auto *box = new QCheckBox(QStringLiteral("Использовать DHCP"), page);
    box->setObjectName(QStringLiteral("chkDHCP"));
    box->setChecked(true);
    EnableAddress(false);
    QObject::connect(box, &QCheckBox::toggled, page, [this](bool ticked) { EnableAddress(!ticked); });
    return box;
}
