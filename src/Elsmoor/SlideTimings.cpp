/*
 * Reads slide advance times straight from the zip package of a .pptx. ReadSlideTimings opens it
 * once, takes the slide ids in show order from the presentation part, maps each id through the
 * relationships part to a slide part, and parses that part. The result is all or nothing: a needed
 * part that is absent, damaged or not well-formed gives an empty list, because entries belong to
 * slides by position alone.
 */
#include "Elsmoor/SlideTimings.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <minizip/unzip.h>

#include <memory>

namespace elsmoor {

namespace {

// No part of a presentation's XML that we read is larger.
constexpr uLong kMaxPartBytes = 64u * 1024 * 1024;

struct ZipCloser {
    void operator()(void* zip) const { unzClose(zip); }
};
using Zip = std::unique_ptr<void, ZipCloser>;

// The zip handle has one current file, so a part is located, opened, read and closed before the
// next one.
std::optional<QByteArray> ReadPart(unzFile zip, const QString& name)
{
    if (unzLocateFile(zip, name.toUtf8().constData(), 1) != UNZ_OK)
        return std::nullopt;
    unz_file_info info{};
    // The size is checked before the buffer is allocated, so a part over the limit is refused
    // without reserving memory for it.
    if (unzGetCurrentFileInfo(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        info.uncompressed_size > kMaxPartBytes || unzOpenCurrentFile(zip) != UNZ_OK)
        return std::nullopt;
    QByteArray data(qsizetype(info.uncompressed_size), '\0');
    const int read = data.isEmpty() ? 0 : unzReadCurrentFile(zip, data.data(), unsigned(data.size()));
    // Closing reports a checksum mismatch once everything was read, so its result counts as well
    // as the length.
    const bool whole = unzCloseCurrentFile(zip) == UNZ_OK && read == data.size();
    if (!whole)
        return std::nullopt;
    return data;
}

// The relationship targets of the presentation part, by id, as package paths.
QHash<QString, QString> SlideTargets(const QByteArray& rels)
{
    QHash<QString, QString> targets;
    QXmlStreamReader xml(rels);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("Relationship")) {
            const QString target = xml.attributes().value("Target").toString();
            // Targets are relative to ppt/; an absolute one starts at the package's root.
            const QString path = target.startsWith('/') ? target.mid(1) : QStringLiteral("ppt/") + target;
            // For example, slides/slide1.xml becomes ppt/slides/slide1.xml; cleanPath resolves any
            // ../ because ReadPart looks names up literally.
            targets.insert(xml.attributes().value("Id").toString(), QDir::cleanPath(path));
        }
    }
    // The loop also ends on a parse error, so what was gathered may be only a part and is dropped.
    return xml.hasError() ? QHash<QString, QString>() : targets;
}

// The relationship ids of the slides in presentation order.
std::vector<QString> SlideOrder(const QByteArray& presentation)
{
    std::vector<QString> ids;
    QXmlStreamReader xml(presentation);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("sldId")) {
            // A sldId carries a plain numeric id besides r:id, and both have the local name "id";
            // only the one with the prefix names a relationship.
            for (const QXmlStreamAttribute& attribute : xml.attributes())
                if (attribute.name() == QLatin1String("id") && attribute.prefix() == QLatin1String("r"))
                    ids.push_back(attribute.value().toString());
        }
    }
    return xml.hasError() ? std::vector<QString>() : ids;
}

struct SlideFacts {
    bool shown = true;
    std::optional<int> advance;
};

// Whether the slide is shown, and the advance time of its first transition (the
// alternative content of newer programs repeats it in its fallback).
std::optional<SlideFacts> ReadSlide(const QByteArray& slide)
{
    SlideFacts facts;
    bool transitionSeen = false;
    QXmlStreamReader xml(slide);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("sld") && xml.attributes().value("show") == QLatin1String("0"))
            facts.shown = false;
        if (xml.name() == QLatin1String("transition") && !transitionSeen) {
            transitionSeen = true;
            bool ok = false;
            // A missing advTm reads as empty text, which toInt rejects, so the slide keeps no time
            // of its own; 0 is kept as a real time.
            const int ms = xml.attributes().value("advTm").toInt(&ok);
            if (ok && ms >= 0)
                facts.advance = ms;
        }
    }
    if (xml.hasError())
        return std::nullopt;
    return facts;
}

}  // namespace

std::vector<std::optional<int>> ReadSlideTimings(const QString& pptxPath)
{
    const Zip zip(unzOpen64(QFile::encodeName(pptxPath).constData()));
    if (!zip)
        return {};
    const std::optional<QByteArray> presentation = ReadPart(zip.get(), QStringLiteral("ppt/presentation.xml"));
    const std::optional<QByteArray> rels = ReadPart(zip.get(), QStringLiteral("ppt/_rels/presentation.xml.rels"));
    if (!presentation || !rels)
        return {};
    const QHash<QString, QString> targets = SlideTargets(*rels);
    std::vector<std::optional<int>> timings;
    for (const QString& id : SlideOrder(*presentation)) {
        const auto target = targets.constFind(id);
        const std::optional<QByteArray> part =
            target == targets.cend() ? std::nullopt : ReadPart(zip.get(), *target);
        const std::optional<SlideFacts> facts = part ? ReadSlide(*part) : std::nullopt;
        // Passing over an unreadable slide would shift the times behind it: with slide 2 of 3 left
        // out, the time of slide 3 would land on slide 2.
        if (!facts)
            return {};
        if (facts->shown)
            timings.push_back(facts->advance);
    }
    return timings;
}

}  // namespace elsmoor
