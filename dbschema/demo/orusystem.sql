-- Demo baseline of orusystem: accounts and notices. UTF-8; loaded by
-- "load.sh --demo" after orusystem.sql, codes.sql and holidays.sql.
-- The indexes are fixed (explicit keys) and documented in dbschema/README.md;
-- tests add their own rows with higher keys (AUTO_INCREMENT continues after them).

-- Head offices. kam_<inx> is created for every row of this table.
INSERT INTO admin_company
  (inx, id, pw_org, usetag, company, org_code, stat_company, branch_name, cmsrunprg, add_info6, LEDRA_abled, regdate)
VALUES
  -- 1: live head office, direct KFTC transmission (RunProgram 1)
  (1, 'demo',     'demo1234',  'Y', '(주)노르바상사', '9912345678', '1', '', '1', 'ab12cd34', '1', 1772420400),
  -- 2: head office still in test (stat_company 0); add_info6 shorter than 8 (padded with blanks)
  (2, 'demotest', 'test1234',  'Y', '한빛학원',       '9987654321', '0', '', '1', 'pw12',     '1', 1772420400),
  -- 3: live relay organisation (RunProgram 2, 8-character code "hv...")
  (3, 'relay',    'relay1234', 'Y', '(주)해오름유통', 'hv123456',   '1', '', '2', 'rl0pw123', '1', 1772420400);

-- Branches.
INSERT INTO company_branch (brinx, perinx, id, pw, usetag, company) VALUES
  (1, 1, 'branch',     'branch1234',  'Y', '노르바상사 강남지점'),
  (2, 1, 'blocked',    'blocked1234', 'N', '노르바상사 부산지점'),   -- not in use: result 3
  (3, 2, 'testbranch', 'test1234',    'Y', '한빛학원 분당지점');     -- head office in test: result 5

-- Agencies.
INSERT INTO company_agency (aginx, rootinx, rootbrinx, id, pw, usetag, company) VALUES
  (1, 1, 1, 'agency',     'agency1234', 'Y', '노르바상사 역삼대리점'),
  (2, 1, 0, 'lostagency', 'lost1234',   'Y', '노르바상사 미연결대리점'); -- no branch: result 6

-- Notices (7 rows; the login list shows the newest 6, no 7 first).
-- signdate is 03:00 UTC (noon in Korea) of the day shown.
INSERT INTO oruboard1 (`no`, subject, name, content, signdate, hit) VALUES
  (1, '<b>[공지]</b> 노르바 CMS 파일관리 프로그램 배포 안내', '관리자',
      '노르바 CMS 파일관리 프로그램 VER.11060918을 배포합니다. 프로그램을 실행하면 자동으로 업데이트됩니다.', 1788231600, 152),
  (2, '2026년 추석 연휴 CMS 출금일정 안내', '관리자',
      '추석 연휴(9월 24일~26일)에는 출금이 진행되지 않습니다. 출금 파일은 연휴 전 영업일 정오까지 송신하여 주십시오.', 1789441200, 98),
  (3, '<b>[중요]</b> 금융결제원 CMS 시스템 정기점검 안내', '관리자',
      '금융결제원 CMS 시스템 정기점검으로 10월 24일 토요일 00시부터 06시까지 파일 송수신이 중단됩니다.', 1791255600, 77),
  (4, '실시간 부가서비스(계좌실명조회) 요금 안내', '관리자',
      '실시간 조회/등록 부가서비스의 은행별 이용시간 및 요금은 송수신 화면의 요금안내에서 확인하실 수 있습니다.', 1793070000, 41),
  (5, '<b>[필독]</b> 출금이체 동의자료 보관 의무 안내', '관리자',
      '이용기관은 납부자의 출금이체 동의자료를 출금이체 종료일로부터 5년간 보관하여야 합니다.', 1794798000, 63),
  (6, '<b>[안내]</b> 2027년 설 연휴 출금 및 파일송신 일정', '관리자',
      '2027년 설 연휴(2월 6일~9일)에는 출금이 진행되지 않습니다. 파일 송신 일정을 확인하여 주십시오.', 1796094000, 12),
  (7, '<b><font color=red>[긴급]</font></b> 연말 파일송신 마감시간 안내', '관리자',
      '12월 31일은 은행 휴무일입니다. 연말 출금 파일은 12월 30일 정오까지 송신하여 주십시오.', 1796871600, 5);
