-- orusystem: the central schema of the service company.
-- Accounts (login check, main window, settings window), code tables, holidays (business-day calendar),
-- notices (start-up), additional-service response texts (transmission window).
--
-- Loaded by load.sh after "CREATE DATABASE orusystem ...; USE orusystem;",
-- so no table name carries a database qualifier.
-- Text is EUC-KR (euckr) everywhere; every database, table and join partner
-- uses the same collation (euckr_korean_ci) so that cross-database joins
-- (kam_<n> with rlay, the relay window) never mix collations.

-- Head offices ("본사"). The head office row carries the organisation-wide settings;
-- inx is the index of the organisation database kam_<inx> (workspace set-up).
CREATE TABLE admin_company (
  inx          INT          NOT NULL AUTO_INCREMENT,   -- HeadOfficeIndex / OrgDbIndex
  id           VARCHAR(20)  NOT NULL,                  -- login ID
  pw_org       VARCHAR(20)  NOT NULL DEFAULT '',       -- login password of a head office
  usetag       VARCHAR(1)   NOT NULL DEFAULT 'Y',      -- 'Y' = in use
  company      VARCHAR(100) NOT NULL DEFAULT '',       -- CompanyName
  org_code     VARCHAR(10)  NOT NULL DEFAULT '',       -- KFTC code (10, "99...") or relay code (8, "hv...")
  stat_company VARCHAR(1)   NOT NULL DEFAULT '0',      -- '1' live, '0' test
  branch_name  VARCHAR(50)  NOT NULL DEFAULT '',       -- "vevudev" blocks the account (result 3)
  cmsrunprg    VARCHAR(2)   NOT NULL DEFAULT '1',      -- RunProgram: '1' KFTC direct, '2' relay
  add_info6    VARCHAR(20)  NOT NULL DEFAULT '',       -- AddinPassword (first 8 characters, blank-padded)
  LEDRA_abled  VARCHAR(1)   NOT NULL DEFAULT '1',      -- LedraEnabled: '0', '1', '2' or 'L'
  filebackdir  VARCHAR(255) NOT NULL DEFAULT '',       -- the settings window
  ledradir     VARCHAR(255) NOT NULL DEFAULT '',       -- the settings window
  ledraopen    VARCHAR(1)   NOT NULL DEFAULT '0',      -- the settings window: '1' or '0'
  regdate      INT UNSIGNED NOT NULL DEFAULT 0,        -- creation time, unix timestamp (informational)
  PRIMARY KEY (inx),
  UNIQUE KEY uk_admin_company_id (id)
) ENGINE=InnoDB DEFAULT CHARSET=euckr COLLATE=euckr_korean_ci;

-- Branches ("지사"/"지점") under a head office (perinx = admin_company.inx).
-- Must not have the columns cmsrunprg, LEDRA_abled: the branch login joins
-- admin_company and names them unqualified (login check).
CREATE TABLE company_branch (
  brinx        INT          NOT NULL AUTO_INCREMENT,   -- BranchIndex
  perinx       INT          NOT NULL DEFAULT 0,        -- head office inx
  id           VARCHAR(20)  NOT NULL,
  pw           VARCHAR(20)  NOT NULL DEFAULT '',
  usetag       VARCHAR(1)   NOT NULL DEFAULT 'Y',
  company      VARCHAR(100) NOT NULL DEFAULT '',
  filebackdir  VARCHAR(255) NOT NULL DEFAULT '',
  ledradir     VARCHAR(255) NOT NULL DEFAULT '',
  ledraopen    VARCHAR(1)   NOT NULL DEFAULT '0',
  PRIMARY KEY (brinx),
  UNIQUE KEY uk_company_branch_id (id),
  KEY k_company_branch_perinx (perinx)
) ENGINE=InnoDB DEFAULT CHARSET=euckr COLLATE=euckr_korean_ci;

-- Agencies ("대리점") under a head office (rootinx) and a branch (rootbrinx).
CREATE TABLE company_agency (
  aginx        INT          NOT NULL AUTO_INCREMENT,   -- AgencyIndex
  rootinx      INT          NOT NULL DEFAULT 0,        -- head office inx
  rootbrinx    INT          NOT NULL DEFAULT 0,        -- branch brinx; below 1 = not attached (result 6)
  id           VARCHAR(20)  NOT NULL,
  pw           VARCHAR(20)  NOT NULL DEFAULT '',
  usetag       VARCHAR(1)   NOT NULL DEFAULT 'Y',
  company      VARCHAR(100) NOT NULL DEFAULT '',
  filebackdir  VARCHAR(255) NOT NULL DEFAULT '',
  ledradir     VARCHAR(255) NOT NULL DEFAULT '',
  ledraopen    VARCHAR(1)   NOT NULL DEFAULT '0',
  PRIMARY KEY (aginx),
  UNIQUE KEY uk_company_agency_id (id),
  KEY k_company_agency_rootinx (rootinx)
) ENGINE=InnoDB DEFAULT CHARSET=euckr COLLATE=euckr_korean_ci;

-- Shared code tables (code tables). combodata is numeric: the CASE fragments compare
-- it with numbers and text alike (mid(bank_code,1,3) '004' = 4).
CREATE TABLE comboload (
  cboinx       INT          NOT NULL AUTO_INCREMENT,
  combodivide  VARCHAR(20)  NOT NULL,                  -- group: cmsstat, bank, bank2, creditcard, ...
  combotext    VARCHAR(100) NOT NULL DEFAULT '',       -- display text (no single quotes!)
  combodata    INT          NOT NULL DEFAULT 0,        -- the code
  PRIMARY KEY (cboinx),
  KEY k_comboload_group (combodivide, combodata)
) ENGINE=InnoDB DEFAULT CHARSET=euckr COLLATE=euckr_korean_ci;

-- Bank holidays besides Saturday and Sunday (business-day calendar), compared as text 'yyyy-mm-dd'.
CREATE TABLE holiday (
  inday        VARCHAR(10)  NOT NULL,                  -- 'yyyy-mm-dd'
  holname      VARCHAR(50)  NOT NULL DEFAULT '',       -- name of the holiday (informational)
  PRIMARY KEY (inday)
) ENGINE=InnoDB DEFAULT CHARSET=euckr COLLATE=euckr_korean_ci;

-- Notices of the notice board (start-up, notice board). Read over the notice-board
-- connection (database user_norvasms, account briocms) as orusystem.oruboard1.
CREATE TABLE oruboard1 (
  `no`         INT          NOT NULL AUTO_INCREMENT,   -- notice number (the "Uid" column, boardkey)
  subject      VARCHAR(255) NOT NULL DEFAULT '',       -- may hold HTML such as <b>...</b>
  name         VARCHAR(50)  NOT NULL DEFAULT '',       -- writer
  content      TEXT         NULL,                      -- body shown by the web page
  signdate     INT UNSIGNED NOT NULL DEFAULT 0,        -- unix timestamp of publication
  hit          INT          NOT NULL DEFAULT 0,
  PRIMARY KEY (`no`)
) ENGINE=InnoDB DEFAULT CHARSET=euckr COLLATE=euckr_korean_ci;

-- Response codes of the real-time additional service (the transmission window AddServiceCodeText, the additional service).
CREATE TABLE addservice_code (
  rescode      VARCHAR(4)   NOT NULL,                  -- KFTC response code, e.g. '0000'
  restext      VARCHAR(100) NOT NULL DEFAULT '',       -- message shown to the user
  resdetail    VARCHAR(255) NOT NULL DEFAULT '',       -- longer explanation
  sel          VARCHAR(1)   NOT NULL DEFAULT 'Y',      -- applies to the account inquiry (계좌실명조회): Y/N
  register     VARCHAR(1)   NOT NULL DEFAULT 'Y',      -- applies to registration/cancellation: Y/N
  fee          INT          NOT NULL DEFAULT 0,        -- fee charged for an answer with this code (won)
  PRIMARY KEY (rescode)
) ENGINE=InnoDB DEFAULT CHARSET=euckr COLLATE=euckr_korean_ci;
