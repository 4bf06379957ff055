-- Demo data of kam_1: (주)노르바상사, live head office, direct KFTC (org_code 9912345678).
-- Loaded by "load.sh --demo" after kam_template.sql, inside "USE kam_1".
-- Keys are explicit and documented in dbschema/README.md.

-- EB11 registrations received from KFTC.
-- 20261201: all processed (pross_stat '1')  -> an EB11 1201 file counts as processed,
--                                              an EB12 1201 file is archived.
-- 20261210: two still waiting (pross_stat '0') -> an EB12 1210 file stays to be sent.
INSERT INTO file_ea11 (inx, reg_date, seq_num, reg_kind, appl_date, user_no, bank_code, account_no, id_no, pross_stat) VALUES
  (1, '20261201', 1, '1', '261130', '1',  '0040000', '12345678901234', '850101',     '1'),
  (2, '20261201', 2, '1', '261130', '2',  '0880000', '110123456789',   '900215',     '1'),
  (3, '20261201', 3, '3', '261130', '5',  '0810000', '62091012345678', '780707',     '1'),
  (4, '20261210', 1, '1', '261209', '3',  '0200000', '1002345678901',  '881212',     '0'),
  (5, '20261210', 2, '1', '261209', '4',  '0110000', '3020123456781',  '950330',     '0'),
  (6, '20261210', 3, '7', '261209', '8',  '0070000', '10120345678',    '1234567890', '1');

-- EB13 registration requests.
INSERT INTO ea13 (inx, filename, pross_stat, total_cnt, create_cnt, delete_cnt, makedate) VALUES
  (1, 'EB13261201', '1', 3, 2, 1, '2026-11-30 16:20:00'),   -- result received: an EB14 1201 file is processed
  (2, 'EB13261211', '0', 2, 2, 0, '2026-12-10 10:05:00');   -- waits to be sent: EB13 1211 stays in the send list

-- EB21 debit requests.
INSERT INTO ea21 (inx, filename, pross_stat, total_cnt, total_money, makedate) VALUES
  (1, 'EB21261205', '1', 4, 180000, '2026-12-03 11:00:00'), -- result received: an EB22 1205 file is processed
  (2, 'EB21261215', '0', 3, 135000, '2026-12-11 09:30:00'); -- waits to be sent: EB21 1215 stays in the send list

-- Members. cms_status_str is filled by the trigger from orusystem.comboload 'cmsstat'.
INSERT INTO member_user
  (member_inx, branch_inx, agency_inx, client_company, username, account_no, account_name, bank_code, bank_code_str,
   account_jumin, settle_accounts, account_divide, p_tax, money, cms_status, remove, cms_error, ext_key, regdate)
VALUES
  (1, 0, 0, '민준상회',     '김민준', '12345678901234', '김민준', '004', '국민은행',     '850101',     1, 1, 0, 50000, 3,  1, '', 'EXT-0001', 1772420400),
  (2, 1, 0, '서연꽃집',     '이서연', '110123456789',   '이서연', '088', '신한은행',     '900215',     1, 1, 1, 45000, 0,  1, '', 'EXT-0002', 1772420400),
  (3, 1, 1, '도윤식당',     '박도윤', '1002345678901',  '박도윤', '020', '우리은행',     '881212',     1, 2, 0, 30000, 8,  1, '', 'EXT-0003', 1772420400),
  (4, 0, 0, '하은미용실',   '최하은', '3020123456781',  '최하은', '011', '농협은행',     '950330',     1, 1, 3, 25000, 2,  1, '계좌번호 오류', 'EXT-0004', 1772420400),
  (5, 1, 0, '시우문구',     '정시우', '62091012345678', '정시우', '081', '하나은행',     '780707',     1, 3, 0, 60000, 13, 2, '', 'EXT-0005', 1772420400),
  (6, 0, 0, '지호약국',     '강지호', '01923456789',    '강지호', '019', '국민은행',     '820514',     1, 1, 0, 40000, 0,  1, '', 'EXT-0006', 1772420400),
  (7, 1, 1, '서아카페',     '윤서아', '9410123456781234','윤서아', '4',   '삼성카드',     '930101',     4, 1, 0, 15000, 0,  1, '', 'EXT-0007', 1772420400),
  (8, 0, 0, '유진세탁',     '한유진', '10120345678',    '한유진', '007', '수협은행',     '1234567890', 1, 4, 1, 20000, 7,  4, '잔액부족', 'EXT-0008', 1772420400);

-- Process log and change history.
INSERT INTO pross_log (inx, regdate, prosnum, prostxt) VALUES
  (1, 1796871600, 0, '금결원 송수신 초기화 완료'),
  (2, 1796875200, 1, '작업명 : 파일송신, 에러코드 : 12, 에러메세지 : 통신 시간 초과 ');

INSERT INTO iltable (ilinx, ildate, ilstat, ilcombo, ilsang, illinkinx) VALUES
  (1, '2026-12-01 10:15', '3', 'CMS 실시간 부가서비스 출금이체신청 처리결과', 'CMS상태 (신규) 에서 (신규신청완료) 로 변경', 1);
