/*
 * Builds the fixed Korean texts that the relay send shows the user. Each call returns a new
 * QString. Texts about one file put its list name in square brackets at the front, so the prompt
 * says which file it means.
 */
#include "relay/RelaySendMessages.h"

namespace norva::relayText {

QString nothingChecked()
{
    return QStringLiteral("선택한 파일이 없습니다.");
}

QString alreadySent()
{
    return QStringLiteral("이미 전송한 파일입니다. 잘못된 파일인 경우 1599-0101 연락바랍니다.");
}

QString resendQuestion(const QString &fileName)
{
    return u'[' + fileName + QStringLiteral("] 이미 전송한 파일입니다. 재 전송 하시겠습니까?");
}

QString beingSent(const QString &fileName)
{
    return u'[' + fileName +
           QStringLiteral("] 파일은 지금 다른 곳에서 전송하고 있습니다.\n"
                          "전송이 끝난 뒤 목록을 다시 확인하여 주십시오. 계속되면 1599-0101 로 연락바랍니다.");
}

QString sentDespiteLostConnection(const QString &fileName)
{
    return u'[' + fileName +
           QStringLiteral("] 파일을 전송하는 중에 서버 연결이 끊어졌으나, 다시 연결하여 확인한 결과 "
                          "파일은 전송되었습니다.\n다시 전송하지 마십시오.");
}

QString notSentAfterLostConnection(const QString &fileName)
{
    return u'[' + fileName +
           QStringLiteral("] 파일을 전송하는 중에 서버 연결이 끊어져 파일이 전송되지 않았습니다.\n"
                          "서버에 다시 연결되었으니 파일 전송을 다시 눌러 주십시오.");
}

QString unknownAfterLostConnection(const QString &fileName)
{
    // No server could be asked whether the run was written, so the text tells the user how to read
    // the lists after restarting. It also says that the program now ends.
    return u'[' + fileName +
           QStringLiteral("] 파일을 전송하는 중에 서버 연결이 끊어졌고, 서버에 다시 연결하지 못하여 "
                          "전송되었는지 확인하지 못했습니다.\n프로그램을 다시 시작한 뒤 전송 목록을 확인하여 "
                          "주십시오. 파일이 전송 대상 목록에 남아 있으면 전송되지 않은 것이니 다시 전송하시고, 목록에 없으면 "
                          "전송된 것이니 다시 전송하지 마십시오.\n\n프로그램을 종료 합니다.");
}

}  // namespace norva::relayText
