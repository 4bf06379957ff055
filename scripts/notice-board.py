#!/usr/bin/python3
"""The demo's notice-board web host: one page per notice at /oru_board/notice_pms.php?no=N, and the
additional service's price page at /price.html (sample figures).

   notice-board.py --port PORT --notices FILE

FILE holds one notice per line, tab-separated: number, subject (HTML as the board stores it), date,
writer, text. It is read at every request, so a fresh export shows at once. Listens on 127.0.0.1 only.
"""
import argparse
import html
import http.server
import urllib.parse

PAGE = """<!DOCTYPE html>
<html lang="ko"><head><meta charset="utf-8"><title>공지사항</title>
<style>
 body {{ font-family: 'NanumGothic', sans-serif; margin: 0; color: #222; }}
 header {{ background: #eef3fa; border-bottom: 2px solid #1f4e8c; padding: 14px 18px; }}
 h1 {{ font-size: 17px; margin: 0 0 6px 0; }}
 .meta {{ font-size: 12px; color: #666; }}
 article {{ padding: 18px; font-size: 14px; line-height: 1.7; }}
</style></head>
<body><header><h1>{subject}</h1><div class="meta">{date} · {writer}</div></header>
<article>{text}</article></body></html>
"""

PRICE_PAGE = """<!DOCTYPE html>
<html lang="ko"><head><meta charset="utf-8"><title>부가서비스 요금안내</title>
<style>
 body { font-family: 'NanumGothic', sans-serif; margin: 14px; color: #222; font-size: 13px; }
 table { border-collapse: collapse; width: 100%; }
 th, td { border: 1px solid #bbb; padding: 5px 8px; text-align: center; }
 th { background: #eef3fa; }
</style></head>
<body><p>실시간 조회/등록 부가서비스 은행별 이용시간 및 요금안내 (데모 예시)</p>
<table><tr><th>은행</th><th>이용시간</th><th>계좌실명조회</th><th>신규/해지신청</th></tr>
<tr><td>국민(004)</td><td>09:00 ~ 22:00</td><td>100원</td><td>200원</td></tr>
<tr><td>농협중앙회(011)</td><td>09:00 ~ 21:00</td><td>100원</td><td>200원</td></tr>
<tr><td>우리(020)</td><td>09:00 ~ 22:00</td><td>100원</td><td>200원</td></tr>
<tr><td>하나(081)</td><td>09:00 ~ 20:00</td><td>100원</td><td>200원</td></tr>
<tr><td>통합신한(088)</td><td>09:00 ~ 22:00</td><td>100원</td><td>200원</td></tr>
</table></body></html>
"""

MISSING = """<!DOCTYPE html><html lang="ko"><head><meta charset="utf-8"><title>공지사항</title></head>
<body><p>공지사항을 찾을 수 없습니다.</p></body></html>
"""


def read_notices(path):
    notices = {}
    with open(path, encoding="utf-8") as source:
        for line in source:
            fields = line.rstrip("\n").split("\t")
            if len(fields) == 5:
                notices[fields[0]] = fields
    return notices


def make_handler(notices_path):
    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            url = urllib.parse.urlsplit(self.path)
            if url.path == "/price.html":
                self.send_page(200, PRICE_PAGE)
                return
            if url.path != "/oru_board/notice_pms.php":
                self.send_error(404)
                return
            number = urllib.parse.parse_qs(url.query).get("no", [""])[0]
            notice = read_notices(notices_path).get(number)
            if notice:
                _, subject, date, writer, text = notice
                # The subject is the board's own HTML; the rest is plain text.
                page = PAGE.format(subject=subject, date=html.escape(date), writer=html.escape(writer),
                                   text=html.escape(text))
                status = 200
            else:
                page, status = MISSING, 404
            self.send_page(status, page)

        def send_page(self, status, page):
            body = page.encode("utf-8")
            self.send_response(status)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *_):
            pass

    return Handler


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--notices", required=True)
    args = parser.parse_args()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), make_handler(args.notices))
    server.serve_forever()


if __name__ == "__main__":
    main()
