-- Every SQL statement the program sends, one per line, with sample values of the
-- demo baseline (dbschema/README.md) substituted. Run by check-statements.sh against
-- a freshly loaded demo database: it sends the lines as the program does (EUC-KR text,
-- "set CHARACTER set euckr;" first), appends ";" where a line has none, and fails on
-- any statement that fails. Blanks inside the lines are the program's blanks.
-- "-- @connect central" runs the following lines as the central account
-- ([CentralDb], default database orusystem), "-- @connect notice" as the
-- notice-board account ([NoticeBoard], default database user_norvasms).
-- Lines starting with "--" and empty lines are not sent.

-- @connect notice
-- the start-up notice list
SELECT `no`,`subject`,from_unixtime(`signdate`,'%y-%m-%d') regdate FROM orusystem.oruboard1 ORDER BY no desc limit 6

-- @connect central
-- the database layer DbConnect, DbServerNow
set CHARACTER set euckr;
 select NOW() 
-- the login check CheckAccount: head office demo / demo1234
select count(id) from orusystem.admin_company where id='demo'
select count(id) from orusystem.company_branch where id='demo'
select count(id) from orusystem.company_agency where id='demo'
select count(id) from orusystem.admin_company where id='demo' and  pw_org='demo1234' 
select id,usetag,inx,company,org_code,stat_company,branch_name,cmsrunprg,mid(concat(trim(admin_company.add_info6),'        '),1,8) addinpwd,LEDRA_abled from orusystem.admin_company where id='demo' and  pw_org='demo1234' 
-- the login check CheckAccount: branch branch / branch1234
select count(id) from orusystem.company_branch where id='branch' and  pw='branch1234' 
select admin_company.usetag,admin_company.stat_company,company_branch.usetag,company_branch.perinx,company_branch.brinx,company_branch.company,cmsrunprg,mid(concat(trim(admin_company.add_info6),'        '),1,8) addinpwd,LEDRA_abled  from orusystem.company_branch left join orusystem.admin_company on (company_branch.perinx=admin_company.inx) where company_branch.id='branch'
-- the login check CheckAccount: agency agency / agency1234
select count(id) from orusystem.company_agency where id='agency' and  pw='agency1234' 
select admin_company.usetag,admin_company.stat_company,company_agency.usetag,company_agency.rootinx,company_agency.rootbrinx,company_agency.company,company_agency.aginx,cmsrunprg,mid(concat(trim(admin_company.add_info6),'        '),1,8) addinpwd,LEDRA_abled  from orusystem.company_agency left join orusystem.admin_company on (company_agency.rootinx=admin_company.inx) where company_agency.id='agency'
-- the workspace set-up FindOrgDatabase
 show databases 
-- the main window LaunchTransmission
select LEDRA_abled,mid(concat(trim(admin_company.add_info6),'        '),1,8) addinpwd from orusystem.admin_company where inx='1'
-- the settings window account row statements (backslashes doubled by the quoting function)
update orusystem.company_agency set filebackdir='C:\\orusystem\\fileback' where aginx=1
update orusystem.company_agency set ledradir='C:\\Program Files\\Ledra' where aginx=1
update orusystem.company_agency set ledraopen='0' where aginx=1
update orusystem.company_branch set filebackdir='C:\\orusystem\\fileback' where brinx=1
update orusystem.company_branch set ledradir='C:\\Program Files\\Ledra' where brinx=1
update orusystem.company_branch set ledraopen='0' where brinx=1
update orusystem.admin_company set filebackdir='D:\\백업\\fileback' where inx=1
update orusystem.admin_company set ledradir='C:\\Program Files\\Ledra' where inx=1
update orusystem.admin_company set ledraopen='1' where inx=1
-- the code tables LoadCodeCases (head office 1, OrgDbIndex 1; BankCodeSet bank, and bank2)
select brinx,company from orusystem.company_branch where perinx=1
select aginx,company from orusystem.company_agency where rootinx=1
select combodata,combotext from kam_1.comboload where combodivide='settleacnt'
select combodata,combotext from orusystem.comboload where combodivide='cmsstat'
select combodata,combotext from kam_1.comboload where combodivide='tallysheet'
select combodata,combotext from orusystem.comboload where combodivide='bank'
select combodata,combotext from orusystem.comboload where combodivide='bank2'
select combodata,combotext from orusystem.comboload where combodivide='creditcard'
-- the code tables FillCodeCombo
 select cboinx,combodivide,combotext,combodata  from orusystem.comboload where combodivide='cmsstat' order by combodata
 select cboinx,combodivide,combotext,combodata  from orusystem.comboload where combodivide='bank' and combodivide='bank' order by combodata
 select cboinx,combodivide,combotext,combodata  from orusystem.comboload where combodivide='bank2' and combodivide='bank2' order by combodata
-- the business-day calendar IsHoliday
 select count(inday) from orusystem.holiday where inday='2026-12-25'
 select count(inday) from orusystem.holiday where inday='2027-01-19'
-- the process log WriteProcessLog
insert into kam_1.pross_log  (`regdate`,`prosnum`,`prostxt`) values  (unix_timestamp(sysdate()),0,  'abc') 
insert into kam_1.pross_log  (`regdate`,`prosnum`,`prostxt`) values  (unix_timestamp(sysdate()),-32768,  '작업명 : 금결원 송수신 초기화, 에러코드 : -1, 에러메세지 : 모듈을 찾을 수 없습니다. ') 
-- the EB11 check CheckEb11File, the EB12 check CheckEb12File
select count(reg_date) from kam_1.file_ea11  where reg_date='20261201' 
select count(reg_date) from kam_1.file_ea11  where reg_date='20261210' and pross_stat='0'
-- the EB13-EB22 checks CheckEb13File / CheckEb14File, CheckEb21File, CheckEb22File
select count(filename) from kam_1.ea13  where filename='EB13261211' and pross_stat='0'
select count(filename) from kam_1.ea21  where filename='EB21261215' and pross_stat='0'
select count(filename) from kam_1.ea21  where filename='EB21261205' and pross_stat='1'
-- the transmission window AddServiceCodeText
SELECT `rescode`, `restext`, `resdetail`, `sel`, `register`, `fee` FROM orusystem.`addservice_code` WHERE `rescode`='0016'
-- the inquiries member search, conditions 0 to 6, then with the two remove filters
select client_company, username, account_no, bank_code_str, bank_code, account_jumin, concat('''',member_inx) member_inx,  cms_status_str, CASE remove WHEN 1 THEN '정상'  WHEN 2 THEN '해지' WHEN 3 THEN '보류' WHEN 4 THEN '삭제' END remove_str, concat('''',ext_key) ext_key from kam_1.member_user where settle_accounts='1' and client_company like '%상회%' order by member_inx desc
select client_company, username, account_no, bank_code_str, bank_code, account_jumin, concat('''',member_inx) member_inx,  cms_status_str, CASE remove WHEN 1 THEN '정상'  WHEN 2 THEN '해지' WHEN 3 THEN '보류' WHEN 4 THEN '삭제' END remove_str, concat('''',ext_key) ext_key from kam_1.member_user where settle_accounts='1' and username like '%서%' order by member_inx desc
select client_company, username, account_no, bank_code_str, bank_code, account_jumin, concat('''',member_inx) member_inx,  cms_status_str, CASE remove WHEN 1 THEN '정상'  WHEN 2 THEN '해지' WHEN 3 THEN '보류' WHEN 4 THEN '삭제' END remove_str, concat('''',ext_key) ext_key from kam_1.member_user where settle_accounts='1' and account_no like '%1234%' order by member_inx desc
select client_company, username, account_no, bank_code_str, bank_code, account_jumin, concat('''',member_inx) member_inx,  cms_status_str, CASE remove WHEN 1 THEN '정상'  WHEN 2 THEN '해지' WHEN 3 THEN '보류' WHEN 4 THEN '삭제' END remove_str, concat('''',ext_key) ext_key from kam_1.member_user where settle_accounts='1' and member_inx like '%1%' order by member_inx desc
select client_company, username, account_no, bank_code_str, bank_code, account_jumin, concat('''',member_inx) member_inx,  cms_status_str, CASE remove WHEN 1 THEN '정상'  WHEN 2 THEN '해지' WHEN 3 THEN '보류' WHEN 4 THEN '삭제' END remove_str, concat('''',ext_key) ext_key from kam_1.member_user where settle_accounts='1' and account_jumin like '%0101%' order by member_inx desc
select client_company, username, account_no, bank_code_str, bank_code, account_jumin, concat('''',member_inx) member_inx,  cms_status_str, CASE remove WHEN 1 THEN '정상'  WHEN 2 THEN '해지' WHEN 3 THEN '보류' WHEN 4 THEN '삭제' END remove_str, concat('''',ext_key) ext_key from kam_1.member_user where settle_accounts='1' and cms_status = '0' order by member_inx desc
select client_company, username, account_no, bank_code_str, bank_code, account_jumin, concat('''',member_inx) member_inx,  cms_status_str, CASE remove WHEN 1 THEN '정상'  WHEN 2 THEN '해지' WHEN 3 THEN '보류' WHEN 4 THEN '삭제' END remove_str, concat('''',ext_key) ext_key from kam_1.member_user where settle_accounts='1' and ext_key like '%EXT%' order by member_inx desc
select client_company, username, account_no, bank_code_str, bank_code, account_jumin, concat('''',member_inx) member_inx,  cms_status_str, CASE remove WHEN 1 THEN '정상'  WHEN 2 THEN '해지' WHEN 3 THEN '보류' WHEN 4 THEN '삭제' END remove_str, concat('''',ext_key) ext_key from kam_1.member_user where settle_accounts='1' and ext_key like '%EXT%' and remove<>'4' order by member_inx desc
select client_company, username, account_no, bank_code_str, bank_code, account_jumin, concat('''',member_inx) member_inx,  cms_status_str, CASE remove WHEN 1 THEN '정상'  WHEN 2 THEN '해지' WHEN 3 THEN '보류' WHEN 4 THEN '삭제' END remove_str, concat('''',ext_key) ext_key from kam_1.member_user where settle_accounts='1' and username like '%서%' and remove='1' order by member_inx desc
-- the member search with the CMS status "전체" (no condition), and the member fields after an additional-service answer
select client_company, username, account_no, bank_code_str, bank_code, account_jumin, concat('''',member_inx) member_inx,  cms_status_str, CASE remove WHEN 1 THEN '정상'  WHEN 2 THEN '해지' WHEN 3 THEN '보류' WHEN 4 THEN '삭제' END remove_str, concat('''',ext_key) ext_key from kam_1.member_user where settle_accounts='1' and remove<>'4' order by member_inx desc
select client_company, username, account_no, bank_code_str, bank_code, account_jumin, concat('''',member_inx) member_inx,  cms_status_str, CASE remove WHEN 1 THEN '정상'  WHEN 2 THEN '해지' WHEN 3 THEN '보류' WHEN 4 THEN '삭제' END remove_str, concat('''',ext_key) ext_key from kam_1.member_user where settle_accounts='1' and member_inx = '2' and remove<>'4' order by member_inx desc
-- the additional service member updates and history rows (members of kam_1)
update kam_1.member_user set cms_status='3', cms_error='' where member_inx='2' and remove='1' and cms_status<3
insert into kam_1.iltable (ildate,ilstat,ilcombo,ilsang,illinkinx) values ('2026-12-12 21:13', '3',  'CMS 실시간 부가서비스 출금이체신청 처리결과',  'CMS상태 (신규) 에서 (신규신청완료) 로 변경', 2)
update kam_1.member_user set remove='2', cms_status='13', cms_error='' where member_inx='1' and cms_status in ('3','7','8','11','12','14')
insert into kam_1.iltable (ildate,ilstat,ilcombo,ilsang,illinkinx) values ('2026-12-12 21:14', '3',  'CMS 실시간 부가서비스 출금해지 처리결과',  '회원상태 (정상) 에서 (해지), CMS상태 (신규신청완료) 에서 (해지완료) 로 변경', 1)
update kam_1.member_user set cms_status='3', cms_error='기등록 계좌' where member_inx='6' and remove='1' and cms_status<=3
update kam_1.member_user set cms_status='2', cms_error='계좌번호 오류' where member_inx='4' and remove='1' and cms_status<=3
insert into kam_1.iltable (ildate,ilstat,ilcombo,ilsang,illinkinx) values ('2026-12-12 21:15', '3',  'CMS 실시간 부가서비스 출금이체신청 처리결과',  'CMS상태 (신규신청불능) 에서 (신규신청불능) 로 변경', 4)
update kam_1.member_user set remove='2', cms_status='14', cms_error='해지대상 없음' where member_inx='3'
insert into kam_1.iltable (ildate,ilstat,ilcombo,ilsang,illinkinx) values ('2026-12-12 21:16', '3',  'CMS 실시간 부가서비스 출금해지 처리결과',  '회원상태 (정상) 에서 (해지), CMS상태 (출금완료) 에서 (해지불능) 으로 변경', 3)
insert into kam_1.pross_log  (`regdate`,`prosnum`,`prostxt`) values  (unix_timestamp(sysdate()),0,  '2(이서연)  [CMS 실시간 부가서비스] 출금이체신청 정상완료, CMS상태 신규신청완료 수정') 
-- the relay window RefreshRelayLists (relay organisation kam_3, hv123456)
select ea13.filename,'전송가능',total_cnt,create_cnt,delete_cnt,0 aa,concat(mid(ea13.filename,5,6),'12')  from kam_3.ea13 left join rlay.filerun on (mid(ea13.filename,3,8)=filerun.filename and filerun.id='hv123456') where ea13.pross_stat='0' and ifnull(filerun.stat,0)=0 order by ea13.pross_stat asc, ea13.makedate desc
select ea21.filename,'전송가능',total_cnt,0,0,total_money aa,concat(mid(ea21.filename,5,6),'12')  from kam_3.ea21 left join rlay.filerun on (mid(ea21.filename,3,8)=filerun.filename and filerun.id='hv123456') where ea21.pross_stat='0'  and ifnull(filerun.stat,0)=0 order by ea21.pross_stat asc, ea21.makedate desc
select ea13.filename,CASE ifnull(filerun.stat,0) WHEN 3 THEN '전송오류' WHEN 9 THEN '전송불가' WHEN 4 THEN '전송불가' ELSE '기타' END t1 ,total_cnt,create_cnt,delete_cnt,0,'' cc,'' bb,ifnull(err_msg,'')  from kam_3.ea13 left join rlay.filerun on (mid(ea13.filename,3,8)=filerun.filename and filerun.id='hv123456') where ea13.pross_stat='0' and ifnull(filerun.stat,0) in (9,3,4) order by ea13.pross_stat asc, ea13.makedate desc
select ea21.filename,CASE ifnull(filerun.stat,0) WHEN 3 THEN '전송오류' WHEN 9 THEN '전송불가' WHEN 4 THEN '전송불가' ELSE '기타' END t1 ,total_cnt,0,0,total_money,'' cc,'' bb,ifnull(err_msg,'')  from kam_3.ea21 left join rlay.filerun on (mid(ea21.filename,3,8)=filerun.filename and filerun.id='hv123456') where ea21.pross_stat='0'  and ifnull(filerun.stat,0) in (9,3,4) order by ea21.pross_stat asc, ea21.makedate desc
-- the relay window timer poll
select stat from rlay.filerun where inx=1
-- the relay send RelaySend: EB13270115 (run 5) and EB21270120 (run 6); the demo holds runs 1 to 4
-- once per send: whether the server logs statements as text (then the runs keep its own isolation), its
-- row-lock wait, and whether it is a cluster node (a server without cluster support refuses the second)
select @@global.log_bin and @@session.sql_log_bin and @@session.binlog_format='STATEMENT', @@session.innodb_lock_wait_timeout
select @@wsrep_on, @@session.wsrep_sync_wait
set transaction isolation level read committed
start transaction
set session innodb_lock_wait_timeout=10
insert into rlay.fileguard (id,filename,sends) values ('hv123456','13270115',1) on duplicate key update sends=sends+1
set session innodb_lock_wait_timeout=50
-- on a cluster node only, around the check for an earlier run: set session wsrep_sync_wait=1 ... =0
 select inx from rlay.filerun where filename='13270115' and  id='hv123456'
 insert into rlay.filerun (`filename`,`filediv`,`id`,`company`,`stat`,`senddate`,`recvdate`) values ('13270115', '13', 'hv123456', '(주)해오름유통', '0', '27011512', '27011812') 
select last_insert_id();
 insert into rlay.filedetail (`u_inx`,`u_seq`,`u_rtn`,`u_end`,`u_detail`) VALUES (5,space(10),space(35),space(12),'Shv123456rl0pw123qelvor07qelvor07MEMA20270115                                                                                   ') 
select last_insert_id();
 insert into rlay.filedetail (`u_inx`,`u_seq`,`u_rtn`,`u_end`,`u_detail`) VALUES (5,space(10),space(35),space(12),'Hhv1234563                                                                                                                      ') 
select last_insert_id();
set @relay_mark=2, @relay_details=0, @relay_illformed=0, @relay_amounts=0
insert into rlay.filedetail (`u_inx`,`u_seq`,`u_rtn`,`u_end`,`u_detail`) select 5,left(concat(trim(seq_num),space(10)),10),space(35),concat(left(concat(cast(@relay_mark:=@relay_mark+@@auto_increment_increment as char),space(10),cast((@relay_details:=@relay_details+1)+(@relay_illformed:=@relay_illformed+coalesce(user_no is null or reg_kind<=>'1' and not (mid(bank_code,2,1) between binary '0' and binary '9' and mid(bank_code,3,1) between binary '0' and binary '9' and char_length(account_name)=20 and account_no is not null and id_no is not null),1)) as char)),10),0x0D0A), concat('D','hv123456', if(reg_kind='1','N','D'), left(concat(trim(user_no),space(20)),20),'orukam',space(14), (if(reg_kind='1',concat(space(20),mid(bank_code,2,2),left(concat(account_no,space(15)),15), `account_name`,left(concat(id_no,space(13)),13),space(8)) ,space(78)))) from kam_3.file_ea13 where reg_date='270115' order by seq_num asc 
select count(*), @relay_illformed, @relay_amounts, @relay_details, coalesce(sum(not (u_end<=>concat(left(concat(d_inx,space(10)),10),0x0D0A))),0) from rlay.filedetail force index (primary) where u_inx=5 and d_inx>2
-- when the records are judged where they lie (an organisation code of another width than 8 characters)
select count(*), coalesce(sum(char_length(u_detail)<>128 or left(u_detail,1)<>binary 'D' or (substr(u_detail,10,1)<>binary 'D' and substr(u_detail,71,2) not regexp '^[0-9]{2}$')),0), 0, count(*), coalesce(sum(not (u_end<=>concat(left(concat(d_inx,space(10)),10),0x0D0A))),0) from rlay.filedetail force index (primary) where u_inx=5 and d_inx>2
-- only when a record breaks its form: the run's records, fetched to be judged one by one
select u_detail from rlay.filedetail where u_inx=5 order by d_inx
 insert into rlay.filedetail (`u_inx`,`u_seq`,`u_rtn`,`u_end`,`u_detail`) VALUES (5,space(10),space(35),space(12),'Thv123456                                                                                                                       ') 
select last_insert_id();
update rlay.filedetail set u_end=concat(left(concat(d_inx,space(10)),10),0x0D0A) where u_inx=5 and d_inx in (1,2,6)
-- instead, when some detail record does not hold its own number as its mark
update rlay.filedetail set u_end=concat(left(concat(d_inx,space(10)),10),0x0D0A) where u_inx=5 and d_inx between 1 and 6
update rlay.filerun set stat='1' where inx=5
commit
set transaction isolation level read committed
start transaction
set session innodb_lock_wait_timeout=10
insert into rlay.fileguard (id,filename,sends) values ('hv123456','21270120',1) on duplicate key update sends=sends+1
set session innodb_lock_wait_timeout=50
 select inx from rlay.filerun where filename='21270120' and  id='hv123456'
 insert into rlay.filerun (`filename`,`filediv`,`id`,`company`,`stat`,`senddate`,`recvdate`) values ('21270120', '21', 'hv123456', '(주)해오름유통', '0', '27011912', '27012112') 
select last_insert_id();
 insert into rlay.filedetail (`u_inx`,`u_seq`,`u_rtn`,`u_end`,`u_detail`) VALUES (6,space(10),space(35),space(12),'Shv123456rl0pw123qelvor07qelvor07PAYA20270120                                                                                   ') 
select last_insert_id();
 insert into rlay.filedetail (`u_inx`,`u_seq`,`u_rtn`,`u_end`,`u_detail`) VALUES (6,space(10),space(35),space(12),'Hhv1234563     150000                                                                                                           ') 
select last_insert_id();
-- debit records are judged as they are written when the serial number and amount columns are integers
select column_name, data_type from information_schema.columns where table_schema='kam_3' and table_name='file_ea21' and column_name in ('seq_num','amount')
set @relay_mark=8, @relay_details=0, @relay_illformed=0, @relay_amounts=0
insert into rlay.filedetail (`u_inx`,`u_seq`,`u_rtn`,`u_end`,`u_detail`) select 6,left(concat(trim(seq_num),space(10)),10),space(35),concat(left(concat(cast(@relay_mark:=@relay_mark+@@auto_increment_increment as char),space(10),cast((@relay_details:=@relay_details+1)+(@relay_illformed:=@relay_illformed+coalesce(seq_num<0 or amount<0 or amount>=1000000000000 or user_no is null,1))+sign(@relay_amounts:=@relay_amounts+if(amount between 0 and 999999999999,amount,0)) as char)),10),0x0D0A), concat('D','hv123456', 'N', left(concat(trim(user_no),space(20)),20),'orukam',space(14), right(concat('000000',trim(seq_num)),6),space(6),left(concat(amount,space(12)),12), space(54)) from kam_3.file_ea21 where reg_date='270120' order by seq_num asc 
select count(*), @relay_illformed, @relay_amounts, @relay_details, coalesce(sum(not (u_end<=>concat(left(concat(d_inx,space(10)),10),0x0D0A))),0) from rlay.filedetail force index (primary) where u_inx=6 and d_inx>8
-- when the records are judged where they lie (serial numbers or amounts held otherwise than as integers)
select count(*), coalesce(sum(char_length(u_detail)<>128 or left(u_detail,1)<>binary 'D' or substr(u_detail,51,24) not regexp '^[0-9]{6}.{6}[0-9]+ *$'),0), coalesce(sum(cast(trim(substr(u_detail,63,12)) as decimal(30))),0), count(*), coalesce(sum(not (u_end<=>concat(left(concat(d_inx,space(10)),10),0x0D0A))),0) from rlay.filedetail force index (primary) where u_inx=6 and d_inx>8
-- only when a record breaks its form: the run's records, fetched to be judged one by one
select u_detail from rlay.filedetail where u_inx=6 order by d_inx
 insert into rlay.filedetail (`u_inx`,`u_seq`,`u_rtn`,`u_end`,`u_detail`) VALUES (6,space(10),space(35),space(12),'Thv123456                                                                                                                       ') 
select last_insert_id();
update rlay.filedetail set u_end=concat(left(concat(d_inx,space(10)),10),0x0D0A) where u_inx=6 and d_inx in (7,8,12)
-- instead, when some detail record does not hold its own number as its mark
update rlay.filedetail set u_end=concat(left(concat(d_inx,space(10)),10),0x0D0A) where u_inx=6 and d_inx between 7 and 12
update rlay.filerun set stat='1' where inx=6
commit
select stat from rlay.filerun where inx=6
-- the relay send re-send in administration mode: the run of 13270115 is deleted and written again (run 7)
-- (the question is asked with nothing held: the first transaction found the run and was rolled back)
select @@global.log_bin and @@session.sql_log_bin and @@session.binlog_format='STATEMENT', @@session.innodb_lock_wait_timeout
select @@wsrep_on, @@session.wsrep_sync_wait
set transaction isolation level read committed
start transaction
set session innodb_lock_wait_timeout=10
insert into rlay.fileguard (id,filename,sends) values ('hv123456','13270115',1) on duplicate key update sends=sends+1
set session innodb_lock_wait_timeout=50
 select inx from rlay.filerun where filename='13270115' and  id='hv123456'
rollback
set transaction isolation level read committed
start transaction
set session innodb_lock_wait_timeout=10
insert into rlay.fileguard (id,filename,sends) values ('hv123456','13270115',1) on duplicate key update sends=sends+1
set session innodb_lock_wait_timeout=50
 select inx from rlay.filerun where filename='13270115' and  id='hv123456'
delete from rlay.filerun where filename='13270115' and  id='hv123456'
 insert into rlay.filerun (`filename`,`filediv`,`id`,`company`,`stat`,`senddate`,`recvdate`) values ('13270115', '13', 'hv123456', '(주)해오름유통', '0', '27011512', '27011812') 
select last_insert_id();
 insert into rlay.filedetail (`u_inx`,`u_seq`,`u_rtn`,`u_end`,`u_detail`) VALUES (7,space(10),space(35),space(12),'Shv123456rl0pw123qelvor07qelvor07MEMA20270115                                                                                   ') 
select last_insert_id();
 insert into rlay.filedetail (`u_inx`,`u_seq`,`u_rtn`,`u_end`,`u_detail`) VALUES (7,space(10),space(35),space(12),'Hhv1234563                                                                                                                      ') 
select last_insert_id();
set @relay_mark=14, @relay_details=0, @relay_illformed=0, @relay_amounts=0
insert into rlay.filedetail (`u_inx`,`u_seq`,`u_rtn`,`u_end`,`u_detail`) select 7,left(concat(trim(seq_num),space(10)),10),space(35),concat(left(concat(cast(@relay_mark:=@relay_mark+@@auto_increment_increment as char),space(10),cast((@relay_details:=@relay_details+1)+(@relay_illformed:=@relay_illformed+coalesce(user_no is null or reg_kind<=>'1' and not (mid(bank_code,2,1) between binary '0' and binary '9' and mid(bank_code,3,1) between binary '0' and binary '9' and char_length(account_name)=20 and account_no is not null and id_no is not null),1)) as char)),10),0x0D0A), concat('D','hv123456', if(reg_kind='1','N','D'), left(concat(trim(user_no),space(20)),20),'orukam',space(14), (if(reg_kind='1',concat(space(20),mid(bank_code,2,2),left(concat(account_no,space(15)),15), `account_name`,left(concat(id_no,space(13)),13),space(8)) ,space(78)))) from kam_3.file_ea13 where reg_date='270115' order by seq_num asc 
select count(*), @relay_illformed, @relay_amounts, @relay_details, coalesce(sum(not (u_end<=>concat(left(concat(d_inx,space(10)),10),0x0D0A))),0) from rlay.filedetail force index (primary) where u_inx=7 and d_inx>14
-- only when a record breaks its form: the run's records, fetched to be judged one by one
select u_detail from rlay.filedetail where u_inx=7 order by d_inx
 insert into rlay.filedetail (`u_inx`,`u_seq`,`u_rtn`,`u_end`,`u_detail`) VALUES (7,space(10),space(35),space(12),'Thv123456                                                                                                                       ') 
select last_insert_id();
update rlay.filedetail set u_end=concat(left(concat(d_inx,space(10)),10),0x0D0A) where u_inx=7 and d_inx in (13,14,18)
-- instead, when some detail record does not hold its own number as its mark
update rlay.filedetail set u_end=concat(left(concat(d_inx,space(10)),10),0x0D0A) where u_inx=7 and d_inx between 13 and 18
update rlay.filerun set stat='1' where inx=7
commit
