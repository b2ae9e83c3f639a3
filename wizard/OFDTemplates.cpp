/*
 * Lists, reads and writes operator template XML files. Reading and writing share one table of
 * element names and pointers to TOFDTemplate's members, so the two agree on names and order. The
 * data folder is a global that tests may replace, guarded by a mutex.
 */
#include "OFDTemplates.h"

#include "Exceptions.h"
#include "FileUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>

namespace {

// Guards GDataFolder. TemplatesFolder copies it under the lock and does the disk work after
// releasing it.
QMutex GFolderLock;
QString GDataFolder;

// The children in the file's order, each with the template's field.
struct TChild
{
    const char *Name;
    QString TOFDTemplate::*Field;
};

// The order in which OFDTemplateXml writes the children.
const TChild Children[] = {
    {"OFDServer", &TOFDTemplate::OFDServer},       {"OFDPort", &TOFDTemplate::OFDPort},
    {"OFDName", &TOFDTemplate::OFDName},           {"OFDUrl", &TOFDTemplate::OFDUrl},
    {"INNOFD", &TOFDTemplate::INNOFD},             {"TaxOfficeURL", &TOFDTemplate::TaxOfficeURL},
    {"ServerKM", &TOFDTemplate::ServerKM},         {"PortKM", &TOFDTemplate::PortKM},
    {"SenderEmail", &TOFDTemplate::SenderEmail},
};

const QString PreferredOperator = QStringLiteral("ЯРУС (ОФД-Я)");

} // namespace

QString TemplatesFolder()
{
    QString data;
    {
        QMutexLocker lock(&GFolderLock);
        data = GDataFolder;
    }
    // An empty replacement falls back to the platform's generic data location.
    if (data.isEmpty())
        data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString company = data + QStringLiteral("/TestTarvin");
    QDir().mkpath(company);
    return company + QStringLiteral("/Regvora/Templates");
}

void SetTemplatesDataFolder(const QString &folder)
{
    QMutexLocker lock(&GFolderLock);
    GDataFolder = folder;
}

QStringList ListOFDTemplates(const QString &folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return {};
    QStringList files;
    // QDir::Name sorts the list; only plain files matching *.xml are kept.
    for (const QFileInfo &info : dir.entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
        files << info.absoluteFilePath();
    // The file system's order is no order at all here: by name, the preferred operator first.
    const auto preferred = std::find_if(files.crbegin(), files.crend(),
                                        [](const QString &file) { return file.contains(PreferredOperator); });
    // The search runs backwards, so the last match by name wins. Its forward index is crend() -
    // preferred - 1: for three files with the match last, that is 3 - 0 - 1 = 2. The match moves
    // to 0 and the rest keep their order.
    if (preferred != files.crend())
        files.move(int(files.crend() - preferred - 1), 0);
    return files;
}

bool ReadOFDTemplate(const QByteArray &data, TOFDTemplate &tpl)
{
    QXmlStreamReader xml(data);
    TOFDTemplate read;
    // A child is looked up by its name: the first of that name counts, a repeated one is passed over.
    QSet<const TChild *> seen;
    // The root must be the first element and be named "OFDParams"; otherwise the children are not
    // read, but the document is still read through below so an error is still raised.
    const bool found = xml.readNextStartElement() && xml.name() == QLatin1String("OFDParams");
    if (found)
        while (xml.readNextStartElement()) {
            const auto child = std::find_if(std::begin(Children), std::end(Children),
                                            [&](const TChild &c) { return xml.name() == QLatin1String(c.Name); });
            // `seen` keys on the table entry's address, so a second element of the same name is
            // skipped whole.
            if (child != std::end(Children) && !seen.contains(child)) {
                seen.insert(child);
                // IncludeChildElements takes the text of any nested elements instead of stopping
                // with an error.
                read.*(child->Field) = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            } else {
                xml.skipCurrentElement();
            }
        }
    // Read to the end: a document broken after its settings is as broken as any.
    while (!xml.atEnd())
        xml.readNext();
    // The message carries the line where the reader stopped.
    if (xml.hasError())
        throw Exception(QStringLiteral("Ошибка в шаблоне, строка %1: %2").arg(xml.lineNumber()).arg(xml.errorString()));
    // Reading into a local leaves `tpl` as it was when the root is missing or an exception is
    // raised.
    if (found)
        tpl = read;
    return found;
}

bool LoadOFDTemplate(const QString &fileName, TOFDTemplate &tpl)
{
    // The size is checked before reading, and ReadFileData gets the same limit.
    if (QFileInfo(fileName).size() > MaxTemplateSize)
        throw Exception(QStringLiteral("Шаблон слишком большой: ") + fileName);
    return ReadOFDTemplate(ReadFileData(fileName, MaxTemplateSize), tpl);
}

QByteArray OFDTemplateXml(const TOFDTemplate &tpl)
{
    QByteArray data;
    // QXmlStreamWriter writes UTF-8 unless told otherwise; indentation is two spaces.
    QXmlStreamWriter xml(&data);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument(QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("OFDParams"));
    for (const TChild &c : Children) {
        const QString &text = tpl.*(c.Field);
        // An empty field is written as an empty element, which the reader reads back as an empty
        // text, so a template survives a save and load unchanged.
        if (text.isEmpty())
            xml.writeEmptyElement(QLatin1String(c.Name));
        else
            xml.writeTextElement(QLatin1String(c.Name), text);
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return data;
}

void SaveOFDTemplate(const QString &fileName, const TOFDTemplate &tpl)
{
    WriteFileData(fileName, OFDTemplateXml(tpl));
}
