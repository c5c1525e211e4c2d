#include "support/SwfWriter.h"

#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <zlib.h>

namespace testsupport {

namespace {

// Bits written most significant first, as the movie format packs them.
class BitWriter {
public:
    void Bits(uint32_t value, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            if (m_used == 0)
                m_bytes.append('\0');
            if (value >> i & 1)
                m_bytes[m_bytes.size() - 1] = char(uint8_t(m_bytes.back()) | (0x80 >> m_used));
            m_used = (m_used + 1) % 8;
        }
    }
    void Signed(int32_t value, int count) { Bits(uint32_t(value) & ((1u << count) - 1), count); }
    QByteArray Take()
    {
        m_used = 0;
        return std::exchange(m_bytes, {});
    }

private:
    QByteArray m_bytes;
    int m_used = 0;
};

// Bits a signed value needs.
int SignedBits(int32_t value)
{
    int bits = 1;
    while (bits < 31 && (value >= (1 << (bits - 1)) || value < -(1 << (bits - 1))))
        ++bits;
    return bits;
}

QByteArray Rect(int xMin, int xMax, int yMin, int yMax)
{
    int bits = 1;
    for (int v : {xMin, xMax, yMin, yMax})
        bits = std::max(bits, SignedBits(v));
    BitWriter w;
    w.Bits(uint32_t(bits), 5);
    for (int v : {xMin, xMax, yMin, yMax})
        w.Signed(v, bits);
    return w.Take();
}

QByteArray U16(int v)
{
    QByteArray b(2, '\0');
    qToLittleEndian<quint16>(quint16(v), b.data());
    return b;
}

QByteArray Tag(int code, const QByteArray& body)
{
    if (body.size() < 63)
        return U16(code << 6 | int(body.size())) + body;
    QByteArray length(4, '\0');
    qToLittleEndian<quint32>(quint32(body.size()), length.data());
    return U16(code << 6 | 0x3f) + length + body;
}

QByteArray Rgb(uint32_t c)
{
    return QByteArray(1, char(c >> 16 & 0xff)) + char(c >> 8 & 0xff) + char(c & 0xff);
}

// DefineShape: a rectangle in the fill colour, no outline.
QByteArray Shape(int id, const QRect& px, uint32_t fill)
{
    const int x0 = px.left() * 20, y0 = px.top() * 20;
    const int w = px.width() * 20, h = px.height() * 20;
    QByteArray body = U16(id) + Rect(x0, x0 + w, y0, y0 + h);
    body += char(1);            // one fill style
    body += char(0x00) + Rgb(fill);  // solid
    body += char(0);            // no line styles
    body += char(0x10);         // one fill bit, no line bits
    BitWriter r;
    // Style change: move to the top left corner, fill style 1.
    const int moveBits = std::max(SignedBits(x0), SignedBits(y0));
    r.Bits(0, 1);
    r.Bits(0b00101, 5);  // new styles 0, line 0, fill1 1, fill0 0, move 1
    r.Bits(uint32_t(moveBits), 5);
    r.Signed(x0, moveBits);
    r.Signed(y0, moveBits);
    r.Bits(1, 1);  // fill style 1
    // Four straight edges, each horizontal or vertical.
    const auto edge = [&r](bool vertical, int delta) {
        const int bits = std::max(2, SignedBits(delta));
        r.Bits(1, 1);
        r.Bits(1, 1);
        r.Bits(uint32_t(bits - 2), 4);
        r.Bits(0, 1);  // not a general line
        r.Bits(vertical ? 1 : 0, 1);
        r.Signed(delta, bits);
    };
    edge(false, w);
    edge(true, h);
    edge(false, -w);
    edge(true, -h);
    r.Bits(0, 6);  // end of shape
    return Tag(2, body + r.Take());
}

// MATRIX: no scale, no rotation, a translation in twips.
QByteArray Translation(int x, int y)
{
    const int bits = std::max(SignedBits(x), SignedBits(y));
    BitWriter w;
    w.Bits(0, 1);
    w.Bits(0, 1);
    w.Bits(uint32_t(bits), 5);
    w.Signed(x, bits);
    w.Signed(y, bits);
    return w.Take();
}

}  // namespace

QByteArray WriteSwf(const SwfMovie& movie)
{
    QByteArray body = Rect(0, movie.stage.width() * 20, 0, movie.stage.height() * 20);
    const int rate = int(movie.frameRate * 256);
    body += char(rate & 0xff);
    body += char(rate >> 8 & 0xff);
    body += U16(movie.frames);
    body += Tag(9, Rgb(movie.background));
    body += Shape(1, movie.shape, movie.fill);
    body += Tag(26, QByteArray(1, char(0x02)) + U16(1) + U16(1));  // PlaceObject2: character 1 at depth 1
    for (int i = 0; i < movie.frames; ++i) {
        if (i > 0 && movie.step != 0)
            body += Tag(26, QByteArray(1, char(0x05)) + U16(1) + Translation(i * movie.step * 20, 0));  // moved
        body += Tag(1, {});
    }
    body += Tag(0, {});

    QByteArray length(4, '\0');
    qToLittleEndian<quint32>(quint32(8 + body.size()), length.data());
    QByteArray header = QByteArray(movie.compressed ? "CWS" : "FWS") + char(10) + length;
    if (!movie.compressed)
        return header + body;
    uLongf size = compressBound(uLong(body.size()));
    QByteArray packed(int(size), '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(body.constData()),
             uLong(body.size()));
    packed.truncate(int(size));
    return header + packed;
}

}  // namespace testsupport
