-- rlay: the relay schema (relay window, relay send). InnoDB, transactional.
-- Loaded by load.sh after "CREATE DATABASE rlay ...; USE rlay;".
--
-- The program writes a run ('0'), its records, then closes it ('1');
-- the relay side (outside the program) moves stat on to 3, 4, 5 or 9 and
-- may fill err_msg.
--
-- the relay window joins filerun with kam_<n>.ea13 / ea21 and names total_cnt,
-- create_cnt, delete_cnt, total_money (ea tables) and err_msg (filerun)
-- unqualified: filerun must not get columns of those ea names, and the ea
-- tables must not get err_msg.

CREATE TABLE filerun (
  inx          INT          NOT NULL AUTO_INCREMENT,   -- run key; read back with last_insert_id()
  filename     VARCHAR(8)   NOT NULL,                  -- RelayFileName: type + YYMMDD, e.g. '13270115'
  filediv      VARCHAR(2)   NOT NULL DEFAULT '',       -- '13' or '21'
  id           VARCHAR(10)  NOT NULL DEFAULT '',       -- OrgCode (8 characters, "hv...")
  company      VARCHAR(100) NOT NULL DEFAULT '',       -- CompanyName
  stat         VARCHAR(1)   NOT NULL DEFAULT '0',      -- text digit: '0' writing, '1' ready, 3/4/5/9 relay verdict
  senddate     VARCHAR(8)   NOT NULL DEFAULT '',       -- YYMMDD + '12'
  recvdate     VARCHAR(8)   NOT NULL DEFAULT '',       -- YYMMDD + '12'
  err_msg      VARCHAR(255) NULL,                      -- written by the relay side
  regtime      TIMESTAMP    NOT NULL DEFAULT CURRENT_TIMESTAMP,  -- informational
  PRIMARY KEY (inx),
  KEY k_filerun_id_filename (id, filename)
) ENGINE=InnoDB DEFAULT CHARSET=euckr COLLATE=euckr_korean_ci;

-- One row per 128-character relay record; d_inx order is the record order.
-- VARCHAR (not CHAR) so that the trailing blanks of records, u_seq and u_rtn survive.
CREATE TABLE filedetail (
  d_inx        INT          NOT NULL AUTO_INCREMENT,
  u_inx        INT          NOT NULL,                  -- filerun.inx
  u_seq        VARCHAR(10)  NOT NULL DEFAULT '',       -- 10 blanks, or seq_num left-justified
  u_detail     VARCHAR(128) NOT NULL DEFAULT '',       -- the record (exactly 128 characters)
  u_rtn        VARCHAR(35)  NULL,                      -- 35 blanks once the run is closed
  u_end        VARCHAR(12)  NULL,                      -- d_inx left-justified in 10 + CR LF
  PRIMARY KEY (d_inx),
  KEY k_filedetail_u_inx (u_inx)
) ENGINE=InnoDB DEFAULT CHARSET=euckr COLLATE=euckr_korean_ci;

-- NorvaFileManager's own: one row per organisation and file it has sent. Every send of a file rewrites the
-- row first inside the run's transaction, so two sends of one file cannot both commit, on every engine: the
-- second waits for the first's row lock on one server, and fails the commit check (error 1213) on a Galera
-- cluster. No other reader needs it; the relay tables above stay as they are.
CREATE TABLE fileguard (
  id           VARCHAR(10)  NOT NULL,                  -- OrgCode
  filename     VARCHAR(8)   NOT NULL,                  -- RelayFileName
  sends        INT UNSIGNED NOT NULL DEFAULT 0,        -- changes with every send, so that each one writes the row
  PRIMARY KEY (id, filename)
) ENGINE=InnoDB DEFAULT CHARSET=euckr COLLATE=euckr_korean_ci;
