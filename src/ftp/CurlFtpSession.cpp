#include "update/FtpSession.h"
#include "update/TransferObserver.h"

#include <QFile>
#include <QUrl>

#include <curl/curl.h>

namespace norva {
namespace {

// As the central database: an unreachable server is given up quickly.
constexpr long kConnectTimeoutSeconds = 3;
// A transfer that stalls this long is dropped, as the platform's receive time-out would.
constexpr long kStallSeconds = 30;
// Longest sleep between two looks at a running transfer. libcurl may otherwise sit out a full second
// before it opens a data connection on a reused control connection.
constexpr int kPollMilliseconds = 20;

int onDebug(CURL *, curl_infotype type, char *, size_t size, void *observer)
{
    auto *o = static_cast<TransferObserver *>(observer);
    if (type == CURLINFO_HEADER_OUT)
        o->transferEvent(TransferEvent::RequestSent, static_cast<qint64>(size));
    else if (type == CURLINFO_HEADER_IN)
        o->transferEvent(TransferEvent::ResponseReceived, static_cast<qint64>(size));
    return 0;
}

// Called for every new socket before it connects; libcurl opens and closes the sockets itself.
int onSocketMade(void *observer, curl_socket_t, curlsocktype)
{
    static_cast<TransferObserver *>(observer)->transferEvent(TransferEvent::Connecting, 0);
    return CURL_SOCKOPT_OK;
}

int onPrerequest(void *observer, char *, char *, int, int)
{
    static_cast<TransferObserver *>(observer)->transferEvent(TransferEvent::Connected, 0);
    return CURL_PREREQFUNC_OK;
}

size_t discard(char *, size_t size, size_t count, void *)
{
    return size * count;
}

// libcurl's global state lives as long as the module: made as it loads, released before it unloads.
struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
    CurlGlobal(const CurlGlobal &) = delete;
    CurlGlobal &operator=(const CurlGlobal &) = delete;
} curlGlobal;

// One connection's libcurl handles; the multi handle keeps the connection open between requests.
class CurlFtpSession : public FtpSession {
public:
    CurlFtpSession(FtpAccount account, TransferObserver &observer);
    ~CurlFtpSession() override;
    CurlFtpSession(const CurlFtpSession &) = delete;
    CurlFtpSession &operator=(const CurlFtpSession &) = delete;

    bool open() override;
    std::optional<FtpFindData> findFile(const QString &name) override;
    bool getFile(const QString &name, const QString &localPath, bool failIfExists) override;
    std::optional<QByteArray> fetch(const QString &name, qsizetype maxBytes) override;

private:
    struct Sink;
    bool perform(const QString &name, Sink *sink);
    bool runTransfer();

    FtpAccount m_account;
    TransferObserver &m_observer;
    CURL *m_curl = nullptr;
    CURLM *m_multi = nullptr;
};

}  // namespace

// Where the bytes of a transfer go: a local file or memory up to a limit.
struct CurlFtpSession::Sink {
    TransferObserver &observer;
    QFile *file = nullptr;
    QByteArray *memory = nullptr;
    qsizetype maxBytes = 0;

    static size_t write(char *data, size_t size, size_t count, void *self)
    {
        auto *sink = static_cast<Sink *>(self);
        const qint64 bytes = static_cast<qint64>(size * count);
        if (sink->file && sink->file->write(data, bytes) != bytes)
            return 0;
        if (sink->memory) {
            if (sink->memory->size() + bytes > sink->maxBytes)
                return 0;
            sink->memory->append(data, bytes);
        }
        sink->observer.transferEvent(TransferEvent::DataReceived, bytes);
        return size * count;
    }
};

CurlFtpSession::CurlFtpSession(FtpAccount account, TransferObserver &observer)
    : m_account(std::move(account)), m_observer(observer), m_curl(curl_easy_init()), m_multi(curl_multi_init())
{
    CURL *curl = m_curl;
    if (!curl || !m_multi)
        return;
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_USERNAME, m_account.user.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, m_account.password.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // The debug channel carries the byte counts of commands and replies (never their text).
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, onDebug);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &m_observer);
    curl_easy_setopt(curl, CURLOPT_SOCKOPTFUNCTION, onSocketMade);
    curl_easy_setopt(curl, CURLOPT_SOCKOPTDATA, &m_observer);
    curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, onPrerequest);
    curl_easy_setopt(curl, CURLOPT_PREREQDATA, &m_observer);
}

CurlFtpSession::~CurlFtpSession()
{
    m_observer.transferEvent(TransferEvent::Closing, 0);
    if (m_multi)
        curl_multi_cleanup(m_multi);
    if (m_curl)
        curl_easy_cleanup(m_curl);
    // Every socket of the connection is closed now.
    m_observer.transferEvent(TransferEvent::Closed, 0);
}

bool CurlFtpSession::runTransfer()
{
    if (curl_multi_add_handle(m_multi, m_curl) != CURLM_OK)
        return false;
    int running = 1;
    CURLMcode state = CURLM_OK;
    while (running && state == CURLM_OK) {
        state = curl_multi_perform(m_multi, &running);
        if (running && state == CURLM_OK) {
            state = curl_multi_poll(m_multi, nullptr, 0, kPollMilliseconds, nullptr);
            m_observer.transferEvent(TransferEvent::Waiting, 0);
        }
    }
    CURLcode result = CURLE_FAILED_INIT;
    int queued = 0;
    while (CURLMsg *message = curl_multi_info_read(m_multi, &queued)) {
        if (message->msg == CURLMSG_DONE)
            result = message->data.result;
    }
    curl_multi_remove_handle(m_multi, m_curl);
    return state == CURLM_OK && result == CURLE_OK;
}

bool CurlFtpSession::perform(const QString &name, Sink *sink)
{
    CURL *curl = m_curl;
    if (!curl || !m_multi)
        return false;
    // "%2F" makes the folder absolute rather than relative to the login folder.
    QString folder = m_account.folder;
    if (!folder.endsWith(u'/'))
        folder += u'/';
    const QByteArray path = QUrl::toPercentEncoding(folder + name, "/");
    const QByteArray url = "ftp://" + QUrl::toAce(m_account.host) + ':' + QByteArray::number(m_account.port) + '/'
        + (path.startsWith('/') ? "%2F" + path.mid(1) : path);
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_NOBODY, sink ? 0L : 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, sink ? &Sink::write : &discard);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, sink);
    if (!runTransfer())
        return false;
    m_observer.transferEvent(TransferEvent::RequestComplete, 0);
    return true;
}

bool CurlFtpSession::open()
{
    return perform({}, nullptr);
}

std::optional<FtpFindData> CurlFtpSession::findFile(const QString &name)
{
    if (name.isEmpty() || !perform(name, nullptr))
        return std::nullopt;
    curl_off_t size = -1;
    curl_easy_getinfo(m_curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
    return FtpFindData{static_cast<qint64>(size)};
}

bool CurlFtpSession::getFile(const QString &name, const QString &localPath, bool failIfExists)
{
    QFile file(localPath);
    const QIODevice::OpenMode mode = failIfExists ? QIODevice::WriteOnly | QIODevice::NewOnly
                                                  : QIODevice::WriteOnly | QIODevice::Truncate;
    if (!file.open(mode))
        return false;
    Sink sink{m_observer, &file};
    const bool ok = perform(name, &sink) && file.flush();
    file.close();
    if (!ok)
        file.remove();
    return ok;
}

std::optional<QByteArray> CurlFtpSession::fetch(const QString &name, qsizetype maxBytes)
{
    // Asking first also spares a data connection for a file that is not there.
    const std::optional<FtpFindData> found = findFile(name);
    if (!found || found->size > maxBytes)
        return std::nullopt;
    QByteArray bytes;
    Sink sink{m_observer, nullptr, &bytes, maxBytes};
    if (!perform(name, &sink))
        return std::nullopt;
    return bytes;
}

}  // namespace norva

extern "C" Q_DECL_EXPORT norva::FtpSession *norvaCreateFtpSession(const norva::FtpAccount &account,
                                                                  norva::TransferObserver &observer)
{
    return new norva::CurlFtpSession(account, observer);
}
