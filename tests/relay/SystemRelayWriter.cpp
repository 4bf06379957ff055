/*
 * Runs a second relay client on a worker thread of its own. The constructor starts the thread,
 * then posts the connection step and waits for it. Every public step is wrapped by post as a
 * packaged_task, queued under m_mutex, and run in order by work, which keeps draining the queue
 * until it is empty and stopping is set. openRun stores the server-assigned run index in m_run,
 * and writeDetails and closeRun read it, so the steps must be posted in that order. A ProgramEnded
 * thrown inside a step becomes the text that failure() returns.
 */
#include "SystemRelayWriter.h"

#include "config/ConfigStore.h"
#include "config/SessionState.h"
#include "db/CentralConnection.h"

namespace norva::test {

namespace {

// Pads or cuts the text to exactly 128 characters; for example, 17 characters get 111 blanks.
QString padded(const QString &fields)
{
    return (fields + QString(128, u' ')).left(128);
}

}  // namespace

// m_thread is the last member declared, so the mutex, condition variable and queue already exist
// when the worker starts.
SystemRelayWriter::SystemRelayWriter(Mode mode, const QString &fileDate, const QString &hosts)
    : m_mode(mode), m_fileDate(fileDate), m_thread([this] { work(); })
{
    // The connection is made on the worker thread, so m_db is only ever used there. wait() holds
    // the constructor until the connection step has finished.
    post([this, hosts] {
        if (!hosts.isEmpty())
            m_env.setServiceValue(QStringLiteral("CentralDb"), QStringLiteral("DefaultHost"), hosts);
        SessionState session;
        m_db = std::make_unique<Database>(m_prompt, m_appControl);
        ConfigStore config(m_env.paths(), session);
        // A failed connection only records "no connection"; the constructor does not throw.
        if (!DbConnect(*m_db, config, m_env.service(), session))
            m_failure = QStringLiteral("no connection");
    }).wait();
}

// Stopping is set under the lock so the worker cannot miss it between its check and its wait.
// Steps already queued still run before join returns.
SystemRelayWriter::~SystemRelayWriter()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

std::future<void> SystemRelayWriter::post(std::function<void()> step)
{
    // ProgramEnded is caught inside the task and stored with the prompt's texts joined by line
    // breaks. Any other exception is kept by packaged_task and rethrown by the future's get().
    std::packaged_task<void()> task([this, step = std::move(step)] {
        try {
            step();
        } catch (const ProgramEnded &) {
            const std::lock_guard lock(m_mutex);
            m_failure = m_prompt.texts().join(u'\n');
        }
    });
    std::future<void> done = task.get_future();
    {
        const std::lock_guard lock(m_mutex);
        m_steps.push_back(std::move(task));
    }
    m_wake.notify_all();
    return done;
}

void SystemRelayWriter::work()
{
    for (;;) {
        std::packaged_task<void()> step;
        {
            std::unique_lock lock(m_mutex);
            // The predicate guards against spurious wakeups and against a notify that came before
            // the wait.
            m_wake.wait(lock, [this] { return m_stopping || !m_steps.empty(); });
            // The worker returns only when the queue is empty, which after the predicate means
            // stopping was set.
            if (m_steps.empty())
                return;
            step = std::move(m_steps.front());
            m_steps.pop_front();
        }
        // The step runs without the lock held, so post and failure() stay usable while a step is
        // blocked on the program's database locks.
        step();
    }
}

QString SystemRelayWriter::failure() const
{
    const std::lock_guard lock(m_mutex);
    return m_failure;
}

void SystemRelayWriter::record(const QString &text)
{
    m_db->DbExecute(QStringLiteral(" insert into rlay.filedetail (`u_inx`,`u_seq`,`u_detail`) VALUES (") +
                    QString::number(m_run) + QStringLiteral(",space(10),'") + text + QStringLiteral("') "));
}

std::future<void> SystemRelayWriter::openRun()
{
    return post([this] {
        // In Transaction mode, every statement up to closeRun's commit belongs to one transaction.
        if (m_mode == Mode::Transaction)
            m_db->DbExecute(QStringLiteral("start transaction"));
        // The run row starts with stat '0'; its filename is "21" followed by the file date.
        m_db->DbExecute(QStringLiteral(" insert into rlay.filerun (`filename`,`filediv`,`id`,`company`,`stat`,"
                                       "`senddate`,`recvdate`) values ('21%1', '21', 'hv924000', '(주)시험상사', '0', "
                                       "'27011912', '27012112') ").arg(m_fileDate));
        // last_insert_id is per connection, so it returns the inx of this run row even while other
        // clients are inserting.
        m_run = m_db->DbQuery(QStringLiteral("select last_insert_id();")).field(0).toInt64();
        record(padded(QStringLiteral("Shv924000pw92pw92") + m_env.service().relaySenderConstant +
                      QStringLiteral("PAYA20") + m_fileDate));
        record(padded(QStringLiteral("Hhv9240001     1000      ")));
    });
}

std::future<void> SystemRelayWriter::writeDetails()
{
    return post([this] {
        // INSERT ... SELECT writes one D record per file_ea21 row of the date, in ascending
        // seq_num order. u_seq is seq_num left-justified in 10, and the record holds seq_num
        // zero-filled to 6 digits (7 gives 000007) and the amount left-justified in 12.
        m_db->DbExecute(QStringLiteral("insert into rlay.filedetail (`u_inx`,`u_seq`,`u_detail`) select ") +
                        QString::number(m_run) +
                        QStringLiteral(",left(concat(trim(seq_num),space(10)),10), concat('D','hv924000', 'N', "
                                       "left(concat(trim(user_no),space(20)),20),'orukam',space(14), right(concat("
                                       "'000000',trim(seq_num)),6),space(6),left(concat(amount,space(12)),12), "
                                       "space(54)) from kam_9240.file_ea21 where reg_date='") +
                        m_fileDate + QStringLiteral("' order by seq_num asc "));
        // The trailer is inserted after the details, so its d_inx is higher and the kinds read S,
        // H, D... then T.
        record(padded(QStringLiteral("Thv924000")));
    });
}

std::future<void> SystemRelayWriter::closeRun()
{
    return post([this] {
        const QString inx = QString::number(m_run);
        // One update covers every row of the run. Each row gets its own server-assigned d_inx in
        // u_end, which is the shape runFaultOn checks.
        m_db->DbExecute(QStringLiteral("update rlay.filedetail set u_rtn=space(35),u_end=concat(left(concat(d_inx,"
                                       "space(10)),10),0x0D0A) where u_inx=") + inx);
        // stat becomes '1' only after all rows are closed.
        m_db->DbExecute(QStringLiteral("update rlay.filerun set stat='1' where inx=") + inx);
        if (m_mode == Mode::Transaction)
            m_db->DbExecute(QStringLiteral("commit"));
    });
}

std::future<void> SystemRelayWriter::writeLoneRecord()
{
    return post([this] {
        // u_inx 0 ties the record to no run; reset removes it through its u_detail pattern.
        m_db->DbExecute(QStringLiteral(" insert into rlay.filedetail (`u_inx`,`u_seq`,`u_detail`) VALUES (0,space(10),"
                                       "'") + padded(QStringLiteral("Dhv924000 lone")) + QStringLiteral("') "));
    });
}

}  // namespace norva::test
