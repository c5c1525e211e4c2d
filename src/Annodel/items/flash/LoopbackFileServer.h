#pragma once
// A web server for one web view: listens on 127.0.0.1 only, on a port the system
// picks, and answers GET requests for the files it was given and nothing else.
// Every path starts with a random token, so another program on the machine cannot
// guess a file's address. Runs on the thread that made it.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTcpServer>

namespace flash {

class LoopbackFileServer final : public QObject {
public:
    LoopbackFileServer();
    ~LoopbackFileServer() override;

    // False when no port could be had.
    bool IsListening() const { return m_server.isListening(); }
    // Serves the file under `name` (a plain name without '/'); its address.
    QString AddFile(const QString& name, const QString& path);
    // Serves the bytes under `name`; its address.
    QString AddData(const QString& name, const QByteArray& data, const QByteArray& type);
    // The address that a name is served under.
    QString Url(const QString& name) const;
    // How many requests were answered, and how many of them were refused.
    int Requests() const { return m_requests; }
    int Refused() const { return m_refused; }

private:
    struct Entry {
        QString path;      // a file, read when asked for
        QByteArray data;   // else these bytes
        QByteArray type;
    };
    void OnConnection();
    void Answer(class QTcpSocket* socket);

    QTcpServer m_server;
    QString m_token;
    QHash<QString, Entry> m_entries;  // by name
    int m_requests = 0;
    int m_refused = 0;
};

}  // namespace flash
