#pragma once

#include "kftc/AdditionalServiceRules.h"
#include "kftc/MemberSearch.h"

#include <optional>

namespace norva {

class KftcWindowState;

// Action 11: the real-time additional service for the member in the service fields. A request that its
// rules refuse never reaches the module; an answer updates the member and writes its history.
class AdditionalService {
public:
    explicit AdditionalService(KftcWindowState &state) : m_state(state) {}

    // The member as it stands after the answer, for the service fields; nothing when the request was
    // refused, failed, or names no listed member.
    std::optional<MemberFields> request(const ServiceRequest &request);

    // The result box. type and realName: what the module wrote back in place of the payer number.
    static QString resultText(const ServiceRequest &request, const QString &type, const QString &realName,
                              const QString &code, const QString &codeText);

    static constexpr int kWaitRounds = 21;
    static constexpr int kWaitMilliseconds = 500;

private:
    void waitForTheAnswer();
    void recordAnswer(const ServiceRequest &request, const ServiceAnswer &answer);
    QString serverMinute();

    KftcWindowState &m_state;
};

}  // namespace norva
