-- Shared code tables of orusystem and the response texts of the
-- real-time additional service (transmission window, additional service). Loaded by load.sh into
-- orusystem with and without --demo. UTF-8 file; the server stores euckr.
-- combotext must never hold a single quote (the code-text fragments splice it into SQL).

-- CMS status of a member (member_user.cms_status). The codes follow the
-- statements of the additional service: new registration allowed for cms_status<=3 and
-- texts 신규/신규신청중/신규신청불능; 2 = new registration failed,
-- 3 = registered, 13 = cancelled, 14 = cancellation failed; cancellation
-- allowed for ('3','7','8','11','12','14').
INSERT INTO comboload (combodivide, combotext, combodata) VALUES
  ('cmsstat', '신규', 0),
  ('cmsstat', '신규신청중', 1),
  ('cmsstat', '신규신청불능', 2),
  ('cmsstat', '신규신청완료', 3),
  ('cmsstat', '출금대기', 4),
  ('cmsstat', '출금신청중', 5),
  ('cmsstat', '부분출금', 6),
  ('cmsstat', '출금불능', 7),
  ('cmsstat', '출금완료', 8),
  ('cmsstat', '해지', 11),
  ('cmsstat', '해지신청중', 12),
  ('cmsstat', '해지완료', 13),
  ('cmsstat', '해지불능', 14);

-- Banks with their KFTC representative codes (group 'bank', BankCodeSet of RunProgram 0/1).
INSERT INTO comboload (combodivide, combotext, combodata) VALUES
  ('bank', '산업은행', 2),
  ('bank', '기업은행', 3),
  ('bank', '국민은행', 4),
  ('bank', '수협은행', 7),
  ('bank', '농협은행', 11),
  ('bank', '지역농축협', 12),
  ('bank', '우리은행', 20),
  ('bank', 'SC제일은행', 23),
  ('bank', '한국씨티은행', 27),
  ('bank', 'iM뱅크', 31),
  ('bank', '부산은행', 32),
  ('bank', '광주은행', 34),
  ('bank', '제주은행', 35),
  ('bank', '전북은행', 37),
  ('bank', '경남은행', 39),
  ('bank', '새마을금고', 45),
  ('bank', '신협', 48),
  ('bank', '저축은행', 50),
  ('bank', '산림조합', 64),
  ('bank', '우체국', 71),
  ('bank', '하나은행', 81),
  ('bank', '신한은행', 88),
  ('bank', '케이뱅크', 89),
  ('bank', '카카오뱅크', 90),
  ('bank', '토스뱅크', 92);

-- Banks the relay forwards to (group 'bank2', BankCodeSet of RunProgram 2), short names.
INSERT INTO comboload (combodivide, combotext, combodata) VALUES
  ('bank2', '기업', 3),
  ('bank2', '국민', 4),
  ('bank2', '농협', 11),
  ('bank2', '우리', 20),
  ('bank2', 'SC제일', 23),
  ('bank2', '씨티', 27),
  ('bank2', '부산', 32),
  ('bank2', '경남', 39),
  ('bank2', '새마을금고', 45),
  ('bank2', '우체국', 71),
  ('bank2', '하나', 81),
  ('bank2', '신한', 88);

-- Card companies (member_user.bank_code of card members, settle_accounts 4).
INSERT INTO comboload (combodivide, combotext, combodata) VALUES
  ('creditcard', '비씨카드', 1),
  ('creditcard', 'KB국민카드', 2),
  ('creditcard', '하나카드', 3),
  ('creditcard', '삼성카드', 4),
  ('creditcard', '신한카드', 6),
  ('creditcard', '현대카드', 7),
  ('creditcard', '롯데카드', 8),
  ('creditcard', '씨티카드', 11),
  ('creditcard', 'NH농협카드', 12),
  ('creditcard', '우리카드', 15);

-- Response codes of the real-time additional service.
INSERT INTO addservice_code (rescode, restext, resdetail, sel, register, fee) VALUES
  ('0000', '정상처리', '요청하신 업무가 정상 처리되었습니다.', 'Y', 'Y', 100),
  ('0001', '은행 시스템 장애', '참가은행 시스템 장애로 처리할 수 없습니다. 잠시 후 다시 요청하십시오.', 'Y', 'Y', 0),
  ('0011', '계좌번호 오류', '해당 은행에 존재하지 않는 계좌번호입니다.', 'Y', 'Y', 0),
  ('0012', '해지된 계좌', '이미 해지된 계좌입니다.', 'Y', 'Y', 0),
  ('0013', '실명번호 불일치', '예금주의 주민등록번호 또는 사업자번호가 일치하지 않습니다.', 'Y', 'Y', 0),
  ('0014', '거래제한 계좌', '법적 제한 또는 사고 신고로 거래가 제한된 계좌입니다.', 'Y', 'Y', 0),
  ('0015', '해지대상 없음', '해지할 출금이체 등록 내역이 없습니다.', 'N', 'Y', 0),
  ('0016', '기등록 계좌', '이미 출금이체 등록된 계좌입니다.', 'N', 'Y', 0),
  ('0021', '납부자번호 오류', '납부자번호 형식이 올바르지 않습니다.', 'N', 'Y', 0),
  ('0031', '업무시간 외 요청', '해당 은행의 실시간 서비스 이용시간이 아닙니다.', 'Y', 'Y', 0),
  ('0099', '기타 오류', '기타 사유로 처리할 수 없습니다. 1599-0101로 문의하십시오.', 'Y', 'Y', 0);
