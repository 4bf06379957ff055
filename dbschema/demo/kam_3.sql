-- Demo data of kam_3: (주)해오름유통, live relay organisation (org_code hv123456).
-- Loaded by "load.sh --demo" after kam_template.sql, inside "USE kam_3".
-- The relay runs of these files are in demo/rlay.sql.
--
-- Fixed file dates (the relay window classifies them against the server clock):
--   EB13261120, EB21261125  no run, dates passed        -> "시간초과" (LV2) from then on
--   EB13270115              no run                      -> sendable until 2027-01-15 12:00
--   EB21270120              no run                      -> sendable until 2027-01-19 12:00 (previous business day)
--   EB13270210              run 1, stat 3               -> "전송오류" (LV2)
--   EB21270225              run 2, stat 9               -> "전송불가" (LV2)
--   EB21270310              run 3, stat 4               -> "전송불가" (LV2)
--   EB13270305              run 4, stat 5 (transmitted) -> in neither list
--   EB13261105              pross_stat '1'              -> in neither list
INSERT INTO ea13 (inx, filename, pross_stat, total_cnt, create_cnt, delete_cnt, makedate) VALUES
  (1, 'EB13261105', '1', 2, 2, 0, '2026-11-04 15:00:00'),
  (2, 'EB13261120', '0', 1, 1, 0, '2026-11-19 15:00:00'),
  (3, 'EB13270115', '0', 3, 2, 1, '2026-12-11 14:00:00'),
  (4, 'EB13270210', '0', 2, 2, 0, '2026-12-11 14:10:00'),
  (5, 'EB13270305', '0', 1, 1, 0, '2026-12-11 14:20:00');

INSERT INTO ea21 (inx, filename, pross_stat, total_cnt, total_money, makedate) VALUES
  (1, 'EB21261125', '0', 2, 100000, '2026-11-20 10:00:00'),
  (2, 'EB21270120', '0', 3, 150000, '2026-12-11 15:00:00'),
  (3, 'EB21270225', '0', 2, 80000,  '2026-12-11 15:10:00'),
  (4, 'EB21270310', '0', 1, 1234567, '2026-12-11 15:20:00');

-- Detail rows (the relay records are built from these, the relay send).
-- reg_date is YYMMDD; account_name is blank-padded to 20 characters.
INSERT INTO file_ea13 (inx, reg_date, seq_num, reg_kind, user_no, bank_code, account_no, account_name, id_no) VALUES
  (1, '270115', 1, '1', '1001', '004', '12345678901234', RPAD('김민준', 20, ' '), '850101'),
  (2, '270115', 2, '1', '1002', '088', '110123456789',   RPAD('이서연', 20, ' '), '900215'),
  (3, '270115', 3, '3', '1003', '020', '1002345678901',  RPAD('박도윤', 20, ' '), '881212'),
  (4, '270210', 1, '1', '1004', '011', '3020123456781',  RPAD('최하은', 20, ' '), '950330'),
  (5, '270210', 2, '1', '1005', '081', '62091012345678', RPAD('정시우', 20, ' '), '780707'),
  (6, '270305', 1, '1', '1006', '004', '01923456789',    RPAD('강지호', 20, ' '), '820514'),
  (7, '261120', 1, '1', '1007', '007', '10120345678',    RPAD('한유진', 20, ' '), '1234567890'),
  (8, '261105', 1, '1', '1008', '004', '23456789012345', RPAD('오지민', 20, ' '), '100303'),
  (9, '261105', 2, '1', '1009', '088', '110987654321',   RPAD('서준우', 20, ' '), '110505');

INSERT INTO file_ea21 (inx, reg_date, seq_num, user_no, bank_code, account_no, amount) VALUES
  (1, '270120', 1, '1001', '004', '12345678901234', 50000),
  (2, '270120', 2, '1002', '088', '110123456789',   50000),
  (3, '270120', 3, '1004', '011', '3020123456781',  50000),
  (4, '270225', 1, '1001', '004', '12345678901234', 40000),
  (5, '270225', 2, '1002', '088', '110123456789',   40000),
  (6, '270310', 1, '1005', '081', '62091012345678', 1234567),
  (7, '261125', 1, '1001', '004', '12345678901234', 50000),
  (8, '261125', 2, '1002', '088', '110123456789',   50000);
