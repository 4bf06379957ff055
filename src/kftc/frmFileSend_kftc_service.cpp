// The transmission window's member search and real-time additional service, and the price popup.
#include "kftc/frmFileSend_kftc.h"

#include "config/SessionState.h"
#include "widgets/ReportListView.h"
#include "widgets/WebView.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QUrl>

namespace norva {

void frmFileSend_kftc::searchMembers()
{
    // Search kind is the combo index as is; the status filter stays empty unless the selected
    // status item carries data.
    MemberSearchQuery query{Cmb_Search->currentIndex(), Txt_search->text(), std::nullopt};
    if (const QVariant status = Cmb_CmsStatus->currentData(); status.isValid())
        query.cmsStatus = status.toInt();
    // The search runs against the session's OrgDbIndex, and the list and count are replaced by its
    // result.
    const MemberSearchResult result = SearchMembers(m.db, m.session.OrgDbIndex, query);
    ReportListView::setColumns(*LV_Search, memberSearchColumns());
    ReportListView::setRows(*LV_Search, result.rows);
    LBL_SearchCnt->setText(result.countText);
}

void frmFileSend_kftc::showMember(const MemberFields &member)
{
    Txt_UsrName->setText(member.userName);
    Txt_Account->setText(member.account);
    Txt_BankCode->setText(member.bankCode);
    Txt_SocialNo->setText(member.socialNo);
    Txt_PayerNo->setText(member.payerNo);
    Txt_Remove->setText(member.removeText);
    Txt_CmsStatus->setText(member.cmsStatusText);
    // The bank combo is found by item data equal to the bank code as a number; a code that is not
    // numeric gives 0, and no match (-1) keeps the current selection.
    const int bank = Cmb_Servicebank->findData(member.bankCode.toInt());
    if (bank >= 0)
        Cmb_Servicebank->setCurrentIndex(bank);
}

void frmFileSend_kftc::requestAdditionalService()
{
    const int kind = Cmb_ServiceReq->currentIndex();
    // An empty service combo (index -1) gives ServiceKind::None; any other index is cast straight
    // to the enum, so item order must follow the enum's order.
    const ServiceRequest request{kind < 0 ? ServiceKind::None : static_cast<ServiceKind>(kind),
                                 Txt_BankCode->text().trimmed(),
                                 Cmb_Servicebank->currentData().isValid() ? Cmb_Servicebank->currentText() : QString(),
                                 Txt_Account->text().trimmed(),
                                 Txt_PayerNo->text().trimmed(),
                                 Txt_SocialNo->text().trimmed(),
                                 Txt_UsrName->text().trimmed(),
                                 Txt_Remove->text().trimmed(),
                                 Txt_CmsStatus->text().trimmed()};
    // Only when the service returns a member are the fields refilled from it through showMember.
    if (const auto member = m_service->request(request))
        showMember(*member);
}

void frmFileSend_kftc::showPricePopup()
{
    // The page is set before the popup is placed and shown; raise puts it above sibling widgets it
    // would otherwise sit under.
    WB1->setUrl(QUrl(m.pricePageUrl));
    placePricePopup();
    Pic_Srvpaypopup->show();
    Pic_Srvpaypopup->raise();
}

}  // namespace norva
