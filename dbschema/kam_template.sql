-- kam_<n>: the organisation database of head office n (admin_company.inx = n).
-- A template: no database qualifier anywhere. load.sh runs it after
-- "CREATE DATABASE kam_<n> ...; USE kam_<n>;" for every organisation.
-- The program addresses these tables as kam_<OrgDbIndex>.<table>.

-- The organisation's own code tables: groups 'settleacnt' (settle_accounts)
-- and 'tallysheet' (p_tax). Same layout as orusystem.comboload.
CREATE TABLE comboload (
  cboinx       INT          NOT NULL AUTO_INCREMENT,
  combodivide  VARCHAR(20)  NOT NULL,
  combotext    VARCHAR(100) NOT NULL DEFAULT '',
  combodata    INT          NOT NULL DEFAULT 0,
  PRIMARY KEY (cboinx),
  KEY k_comboload_group (combodivide, combodata)
) ENGINE=InnoDB DEFAULT CHARSET=euckr COLLATE=euckr_korean_ci;

-- Process log.
CREATE TABLE pross_log (
  inx          INT          NOT NULL AUTO_INCREMENT,
  regdate      INT UNSIGNED NOT NULL DEFAULT 0,        -- unix_timestamp(sysdate())
  prosnum      SMALLINT     NOT NULL DEFAULT 0,        -- 16-bit process number
  prostxt      TEXT         NULL,
  PRIMARY KEY (inx),
  KEY k_pross_log_regdate (regdate)
) ENGINE=InnoDB DEFAULT CHARSET=euckr COLLATE=euckr_korean_ci;

-- EB11 registrations received from KFTC (EB11 check, EB12 check): one row per data record.
CREATE TABLE file_ea11 (
  inx          INT          NOT NULL AUTO_INCREMENT,
  reg_date     VARCHAR(8)   NOT NULL,                  -- file date 'yyyymmdd' (text)
  seq_num      INT          NOT NULL DEFAULT 0,        -- serial number of the record
  reg_kind     VARCHAR(1)   NOT NULL DEFAULT '1',      -- '1' new, '3' cancellation, '7' cancellation by the organisation
  appl_date    VARCHAR(6)   NOT NULL DEFAULT '',       -- application date YYMMDD
  user_no      VARCHAR(20)  NOT NULL DEFAULT '',       -- payer number
  bank_code    VARCHAR(7)   NOT NULL DEFAULT '',
  account_no   VARCHAR(16)  NOT NULL DEFAULT '',
  id_no        VARCHAR(16)  NOT NULL DEFAULT '',       -- resident or business registration number
  pross_stat   VARCHAR(1)   NOT NULL DEFAULT '0',      -- '0' waiting (the EB12 answer is not sent yet)
  PRIMARY KEY (inx),
  KEY k_file_ea11_reg_date (reg_date, pross_stat)
) ENGINE=InnoDB DEFAULT CHARSET=euckr COLLATE=euckr_korean_ci;

-- EB13 registration request files (EB13-EB22 checks, relay window). filename = 'EB13' + YYMMDD.
-- No column err_msg here (the relay window joins rlay.filerun and names err_msg unqualified).
CREATE TABLE ea13 (
  inx          INT          NOT NULL AUTO_INCREMENT,
  filename     VARCHAR(10)  NOT NULL,                  -- 'EB13' + YYMMDD
  pross_stat   VARCHAR(1)   NOT NULL DEFAULT '0',      -- '0' can be sent, '1' processed (result received)
  total_cnt    INT          NOT NULL DEFAULT 0,
  create_cnt   INT          NOT NULL DEFAULT 0,        -- new registrations
  delete_cnt   INT          NOT NULL DEFAULT 0,        -- cancellations
  makedate     DATETIME     NOT NULL DEFAULT CURRENT_TIMESTAMP,  -- when the file was made
  PRIMARY KEY (inx),
  KEY k_ea13_filename (filename, pross_stat)
) ENGINE=InnoDB DEFAULT CHARSET=euckr COLLATE=euckr_korean_ci;

-- EB21 debit request files (EB13-EB22 checks, relay window). filename = 'EB21' + YYMMDD.
CREATE TABLE ea21 (
  inx          INT          NOT NULL AUTO_INCREMENT,
  filename     VARCHAR(10)  NOT NULL,                  -- 'EB21' + YYMMDD
  pross_stat   VARCHAR(1)   NOT NULL DEFAULT '0',      -- '0' can be sent, '1' processed (result received)
  total_cnt    INT          NOT NULL DEFAULT 0,
  total_money  BIGINT       NOT NULL DEFAULT 0,        -- whole won
  makedate     DATETIME     NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (inx),
  KEY k_ea21_filename (filename, pross_stat)
) ENGINE=InnoDB DEFAULT CHARSET=euckr COLLATE=euckr_korean_ci;

-- Detail rows of EB13 files, the source of the relay records (relay send).
-- reg_date here is the file date as YYMMDD (the relay send compares it with
-- characters 5-10 of the file name), unlike file_ea11.reg_date (yyyymmdd).
CREATE TABLE file_ea13 (
  inx          INT          NOT NULL AUTO_INCREMENT,
  reg_date     VARCHAR(8)   NOT NULL,                  -- file date YYMMDD
  seq_num      INT          NOT NULL DEFAULT 0,        -- record order
  reg_kind     VARCHAR(1)   NOT NULL DEFAULT '1',      -- '1' new ("N"), otherwise cancellation ("D")
  user_no      VARCHAR(20)  NOT NULL DEFAULT '',       -- payer number
  bank_code    VARCHAR(7)   NOT NULL DEFAULT '',       -- e.g. '004' or '0040012'; characters 2-3 go to the record
  account_no   VARCHAR(16)  NOT NULL DEFAULT '',
  account_name VARCHAR(20)  NOT NULL DEFAULT '',       -- stored blank-padded to 20 characters (record length 128)
  id_no        VARCHAR(16)  NOT NULL DEFAULT '',       -- resident or business registration number
  PRIMARY KEY (inx),
  KEY k_file_ea13_reg_date (reg_date, seq_num)
) ENGINE=InnoDB DEFAULT CHARSET=euckr COLLATE=euckr_korean_ci;

-- Detail rows of EB21 files (relay send).
CREATE TABLE file_ea21 (
  inx          INT          NOT NULL AUTO_INCREMENT,
  reg_date     VARCHAR(8)   NOT NULL,                  -- file date YYMMDD
  seq_num      INT          NOT NULL DEFAULT 0,
  user_no      VARCHAR(20)  NOT NULL DEFAULT '',
  bank_code    VARCHAR(7)   NOT NULL DEFAULT '',
  account_no   VARCHAR(16)  NOT NULL DEFAULT '',
  amount       BIGINT       NOT NULL DEFAULT 0,        -- whole won
  PRIMARY KEY (inx),
  KEY k_file_ea21_reg_date (reg_date, seq_num)
) ENGINE=InnoDB DEFAULT CHARSET=euckr COLLATE=euckr_korean_ci;

-- Members (payers) of the organisation (code tables, inquiries, additional service).
-- member_inx is the payer number ("납부자번호").
-- Codes the statements treat numerically are INT (settle_accounts, cms_status,
-- remove, branch_inx, agency_inx, account_divide, p_tax); bank_code is text
-- (mid(bank_code,1,3)). bank_code_str and cms_status_str are display texts;
-- cms_status_str is kept in step with cms_status by the triggers below.
CREATE TABLE member_user (
  member_inx     INT          NOT NULL AUTO_INCREMENT,
  branch_inx     INT          NOT NULL DEFAULT 0,      -- 0 = head office, else company_branch.brinx
  agency_inx     INT          NOT NULL DEFAULT 0,      -- 0 = none, else company_agency.aginx
  client_company VARCHAR(100) NOT NULL DEFAULT '',     -- 상호
  username       VARCHAR(50)  NOT NULL DEFAULT '',     -- 고객명
  account_no     VARCHAR(20)  NOT NULL DEFAULT '',     -- 계좌번호
  account_name   VARCHAR(50)  NOT NULL DEFAULT '',     -- 예금주
  bank_code      VARCHAR(7)   NOT NULL DEFAULT '',     -- bank (3 digits) or card code
  bank_code_str  VARCHAR(50)  NOT NULL DEFAULT '',     -- 은행 (display text)
  account_jumin  VARCHAR(16)  NOT NULL DEFAULT '',     -- 예금주번호: resident/business number of the holder
  settle_accounts INT         NOT NULL DEFAULT 1,      -- kam comboload 'settleacnt'; 1 = CMS debit, 4 = card
  account_divide INT          NOT NULL DEFAULT 1,      -- 1 월매출, 2 수시매출, 3 할부매출, 4 기간매출
  p_tax          INT          NOT NULL DEFAULT 0,      -- kam comboload 'tallysheet'
  money          BIGINT       NOT NULL DEFAULT 0,      -- billed amount per debit (won)
  cms_status     INT          NOT NULL DEFAULT 0,      -- orusystem comboload 'cmsstat'
  cms_status_str VARCHAR(50)  NOT NULL DEFAULT '',     -- CMS상태 (display text)
  remove         INT          NOT NULL DEFAULT 1,      -- 1 정상, 2 해지, 3 보류, 4 삭제
  cms_error      VARCHAR(255) NOT NULL DEFAULT '',
  ext_key        VARCHAR(50)  NOT NULL DEFAULT '',     -- 외부참조키
  regdate        INT UNSIGNED NOT NULL DEFAULT 0,      -- unix timestamp
  PRIMARY KEY (member_inx),
  KEY k_member_user_status (settle_accounts, remove, cms_status)
) ENGINE=InnoDB DEFAULT CHARSET=euckr COLLATE=euckr_korean_ci;

CREATE TRIGGER member_user_bi BEFORE INSERT ON member_user FOR EACH ROW
  SET NEW.cms_status_str = IFNULL((SELECT c.combotext FROM orusystem.comboload c
        WHERE c.combodivide = 'cmsstat' AND c.combodata = NEW.cms_status LIMIT 1), NEW.cms_status_str);

CREATE TRIGGER member_user_bu BEFORE UPDATE ON member_user FOR EACH ROW
  SET NEW.cms_status_str = IFNULL((SELECT c.combotext FROM orusystem.comboload c
        WHERE c.combodivide = 'cmsstat' AND c.combodata = NEW.cms_status LIMIT 1), NEW.cms_status_str);

-- History of member changes (additional service).
CREATE TABLE iltable (
  ilinx        INT          NOT NULL AUTO_INCREMENT,
  ildate       VARCHAR(19)  NOT NULL DEFAULT '',       -- 'yyyy-mm-dd hh:mm' (server time)
  ilstat       VARCHAR(2)   NOT NULL DEFAULT '',       -- '3' = real-time additional service
  ilcombo      VARCHAR(100) NOT NULL DEFAULT '',       -- title
  ilsang       VARCHAR(255) NOT NULL DEFAULT '',       -- change text
  illinkinx    INT          NOT NULL DEFAULT 0,        -- member_user.member_inx
  PRIMARY KEY (ilinx),
  KEY k_iltable_link (illinkinx)
) ENGINE=InnoDB DEFAULT CHARSET=euckr COLLATE=euckr_korean_ci;

-- Default code rows of every organisation. Fragments 2 and 5 of the code tables
-- ("CASE settle_accounts " + arms + " END ") have no fixed arm: without at
-- least one row per group the fragment would read "CASE x  END", which is
-- not valid SQL. So every organisation database starts with these rows.
INSERT INTO comboload (combodivide, combotext, combodata) VALUES
  ('settleacnt', 'CMS자동이체', 1),
  ('settleacnt', '지로', 2),
  ('settleacnt', '무통장입금', 3),
  ('settleacnt', '신용카드', 4),
  ('settleacnt', '현금', 5),
  ('tallysheet', '미발행', 0),
  ('tallysheet', '세금계산서', 1),
  ('tallysheet', '계산서', 2),
  ('tallysheet', '현금영수증', 3);
