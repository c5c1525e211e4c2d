/*
 * Serves registered files and byte arrays over HTTP on the loopback address, under paths that
 * begin with a random token. The constructor makes the token and starts listening, and AddFile and
 * AddData fill the table that Answer looks names up in. A connection carries one request: its
 * bytes are gathered until the header is complete, then it is answered and closed.
 */
#include "Annodel/items/flash/LoopbackFileServer.h"

#include <QFile>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpSocket>

namespace flash {

namespace {

constexpr int kMaxRequestBytes = 8192;

QByteArray TypeOf(const QString& name)
{
    if (name.endsWith(QLatin1String(".js")))
        return "text/javascript";
    // Browsers compile WebAssembly while it streams in only when it arrives under this type.
    if (name.endsWith(QLatin1String(".wasm")))
        return "application/wasm";
    if (name.endsWith(QLatin1String(".swf")))
        return "application/x-shockwave-flash";
    if (name.endsWith(QLatin1String(".html")))
        return "text/html; charset=utf-8";
    return "application/octet-stream";
}

QByteArray Response(int code, const QByteArray& reason, const QByteArray& type, qsizetype length)
{
    return "HTTP/1.1 " + QByteArray::number(code) + ' ' + reason + "\r\nContent-Type: " + type +
           "\r\nContent-Length: " + QByteArray::number(length) +
           "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n";
}

}  // namespace

LoopbackFileServer::LoopbackFileServer()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    // Each word becomes eight hex digits padded with zeros, for example 0x1f gives 0000001f, so
    // the token has 32 characters.
    for (quint32 word : words)
        m_token += QStringLiteral("%1").arg(word, 8, 16, QLatin1Char('0'));
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackFileServer::OnConnection);
    m_server.listen(QHostAddress::LocalHost, 0);
}

LoopbackFileServer::~LoopbackFileServer() = default;

QString LoopbackFileServer::Url(const QString& name) const
{
    return QStringLiteral("http://127.0.0.1:%1/%2/%3").arg(m_server.serverPort()).arg(m_token, name);
}

QString LoopbackFileServer::AddFile(const QString& name, const QString& path)
{
    // An existing entry of the same name is replaced. The path is not checked here; a file that
    // cannot be opened gives a 404 on request.
    m_entries.insert(name, Entry{path, {}, TypeOf(name)});
    return Url(name);
}

QString LoopbackFileServer::AddData(const QString& name, const QByteArray& data, const QByteArray& type)
{
    m_entries.insert(name, Entry{{}, data, type});
    return Url(name);
}

void LoopbackFileServer::OnConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Answer(socket); });
    }
}

void LoopbackFileServer::Answer(QTcpSocket* socket)
{
    if (socket->property("answered").toBool())
        return;
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    const qsizetype end = request.indexOf("\r\n\r\n");
    // A header may arrive in pieces, so the part received is stored on the socket. Once 8192 bytes
    // have come without a blank line, the request is refused.
    if (end < 0 && request.size() < kMaxRequestBytes) {
        socket->setProperty("request", request);
        return;
    }
    socket->setProperty("answered", true);
    ++m_requests;
    const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
    const QString prefix = QLatin1Char('/') + m_token + QLatin1Char('/');
    const QString target = line.size() == 3 ? QString::fromLatin1(line[1]) : QString();
    const auto it = target.startsWith(prefix) ? m_entries.constFind(target.mid(prefix.size())) : m_entries.cend();
    QByteArray body;
    bool found = end >= 0 && line.size() == 3 && (line[0] == "GET" || line[0] == "HEAD") && it != m_entries.cend();
    if (found && !it->path.isEmpty()) {
        QFile file(it->path);
        found = file.open(QIODevice::ReadOnly);
        body = file.readAll();
    } else if (found) {
        body = it->data;
    }
    if (!found) {
        ++m_refused;
        const QByteArray text = "not found\n";
        socket->write(Response(404, "Not Found", "text/plain", text.size()) + text);
    } else {
        socket->write(Response(200, "OK", it->type, body.size()));
        // HEAD gets the same headers, including the full length, but no body.
        if (line[0] == "GET")
            socket->write(body);
    }
    // Closes after the pending bytes are written; the disconnected signal then deletes the socket.
    socket->disconnectFromHost();
}

}  // namespace flash
