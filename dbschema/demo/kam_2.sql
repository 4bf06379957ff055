-- Demo data of kam_2: 한빛학원, head office in test (org_code 9987654321).
INSERT INTO member_user
  (member_inx, client_company, username, account_no, account_name, bank_code, bank_code_str,
   account_jumin, settle_accounts, account_divide, p_tax, money, cms_status, remove, ext_key, regdate)
VALUES
  (1, '한빛학원', '오지민', '23456789012345', '오지민', '004', '국민은행', '100303', 1, 1, 0, 180000, 0, 1, 'HB-001', 1772420400),
  (2, '한빛학원', '서준우', '110987654321',   '서준우', '088', '신한은행', '110505', 1, 1, 0, 180000, 0, 1, 'HB-002', 1772420400);
