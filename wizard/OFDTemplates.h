#pragma once

#include <QString>
#include <QStringList>

// The operator's link settings a template file keeps: nine texts, as the operator page shows them.
struct TOFDTemplate
{
    QString OFDServer;
    QString OFDPort;
    QString OFDName;
    QString OFDUrl;
    QString INNOFD;
    QString TaxOfficeURL;
    QString ServerKM;
    QString PortKM;
    QString SenderEmail;

    friend bool operator==(const TOFDTemplate &, const TOFDTemplate &) = default;
};

// The largest template read: a real one is a few hundred bytes.
inline constexpr qint64 MaxTemplateSize = 1024 * 1024;

// The folder the templates are kept in: the data folder, "TestTarvin" (made when missing), then
// "Regvora/Templates" (never made). Tests point the data folder elsewhere; empty restores it.
QString TemplatesFolder();
void SetTemplatesDataFolder(const QString &folder);

// The template files directly in the folder, by name, the operator "ЯРУС (ОФД-Я)" first; none when
// the folder is missing.
QStringList ListOFDTemplates(const QString &folder);

// Reads a template: the root "OFDParams" and its children by name, in any order, others ignored, a
// missing child empty, a repeated child the first. False when the document has no "OFDParams"; raises
// Exception for a file that cannot be read, is larger than MaxTemplateSize or is not well-formed XML.
bool LoadOFDTemplate(const QString &fileName, TOFDTemplate &tpl);
bool ReadOFDTemplate(const QByteArray &data, TOFDTemplate &tpl);
// Writes it whole or not at all: UTF-8 without a byte-order mark, the nine children in order.
void SaveOFDTemplate(const QString &fileName, const TOFDTemplate &tpl);
QByteArray OFDTemplateXml(const TOFDTemplate &tpl);
