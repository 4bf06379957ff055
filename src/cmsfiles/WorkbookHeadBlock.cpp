/*
 * Builds, once per process, the fixed HTML head that opens a workbook Excel can read, and hands it
 * out as encoded bytes. The text sits in the source as one raw literal with LF line breaks. On the
 * first call it is split on LF, rejoined with CR LF, given a closing CR LF and encoded with the
 * program's CP949 codec. The result is kept in a function-local static. The block stops at the
 * opening body tag, so whatever is written after it becomes the sheet's body.
 */
#include "cmsfiles/WorkbookHeadBlock.h"

#include "platform/TextCodec.h"

#include <QStringList>

namespace norva {

// Every call returns the same cached bytes, with no re-encoding. C++ runs a local static's
// initializer once, and that first initialization is thread-safe, so callers racing on the first
// call do not build it twice.
QByteArray workbookHeadBlock()
{
    // The lines of Excel's own HTML export, exactly; every line of the workbook ends in CR LF. Only the two
    // classes of the cells say "\@" (text) besides: without it Excel and LibreOffice read the codes as
    // numbers, dropping leading zeros and rounding past 15 digits.
    static const QByteArray head = [] {
        // The raw literal keeps backslashes, quotes and the Korean font names exactly as written,
        // so escapes such as the ones in mso-number-format reach the output unchanged.
        // QString::fromUtf8 reads the literal as UTF-8, so this source file has to stay saved as
        // UTF-8 or the font names decode wrongly before they are re-encoded.
        const QString text = QString::fromUtf8(R"HEAD( <html xmlns:o="urn:schemas-microsoft-com:office:office"
 xmlns:x="urn:schemas-microsoft-com:office:excel"
 xmlns="http://www.w3.org/TR/REC-html40">
 
 <head>
 <meta http-equiv=Content-Type content="text/html; charset=ks_c_5601-1987">
 <meta name=ProgId content=Excel.Sheet>
 <meta name=Generator content="Microsoft Excel 9">
 <!--[if gte mso 9]><xml>
  <o:DocumentProperties>
   <o:Author>oru03</o:Author>
   <o:LastAuthor>oru03</o:LastAuthor>
   <o:Created>2004-09-16T05:22:27Z</o:Created>
   <o:LastSaved>2004-09-16T05:24:48Z</o:LastSaved>
   <o:Company>workgroup</o:Company>
   <o:Version>9.2720</o:Version>
  </o:DocumentProperties>
  <o:OfficeDocumentSettings>
   <o:DownloadComponents/>
   <o:LocationOfComponents HRef="file:E:\msowc.cab"/>
  </o:OfficeDocumentSettings>
 </xml><![endif]-->
 <style>
 <!--table
       {mso-displayed-decimal-separator:"\.";
       mso-displayed-thousand-separator:"\,";}
 @page
       {margin:1.0in .75in 1.0in .75in;
       mso-header-margin:.5in;
       mso-footer-margin:.5in;}
 tr
       {mso-height-source:auto;
       mso-ruby-visibility:none;}
 col
       {mso-width-source:auto;
       mso-ruby-visibility:none;}
 br
       {mso-data-placement:same-cell;}
 .style0
       {mso-number-format:General;
       text-align:general;
       vertical-align:bottom;
       white-space:nowrap;
       mso-rotate:0;
       mso-background-source:auto;
       mso-pattern:auto;
       color:windowtext;
       font-size:9.0pt;
       font-weight:400;
       font-style:normal;
       text-decoration:none;
       font-family:굴림체;
       mso-generic-font-family:auto;
       mso-font-charset:129;
       border:none;
       mso-protection:locked visible;
       mso-style-name:표준;
       mso-style-id:0;}
 td
       {mso-style-parent:style0;
       padding-top:1px;
       padding-right:1px;
       padding-left:1px;
       mso-ignore:padding;
       color:windowtext;
       font-size:9.0pt;
       font-weight:400;
       font-style:normal;
       text-decoration:none;
       font-family:굴림체;
       mso-generic-font-family:auto;
       mso-font-charset:129;
       mso-number-format:General;
       text-align:general;
       vertical-align:bottom;
       border:none;
       mso-background-source:auto;
       mso-pattern:auto;
       mso-protection:locked visible;
       white-space:nowrap;
       mso-rotate:0;}
 .xl24
       {mso-style-parent:style0;
       font-size:9.0pt;
       font-family:굴림체, monospace;
       mso-font-charset:129;
       mso-number-format:"\@";
       text-align:left;}
 .xl25
       {mso-style-parent:style0;
       font-size:9.0pt;
       font-family:굴림체, monospace;
       mso-font-charset:129;
       mso-number-format:"\@";
       text-align:center;}
 .xl26
       {mso-style-parent:style0;
       font-size:9.0pt;
       font-family:굴림체, monospace;
       mso-font-charset:129;
       mso-number-format:"\#\,\#\#0_ ";
       text-align:right;}
 .xl27
       {mso-style-parent:style0;
       font-size:9.0pt;
       font-family:굴림체, monospace;
       mso-font-charset:129;}
 ruby
       {ruby-align:left;}
 rt
       {color:windowtext;
       font-size:8.0pt;
       font-weight:400;
       font-style:normal;
       text-decoration:none;
       font-family:굴림체, monospace;
       mso-font-charset:129;
       mso-char-type:none;
       display:none;}
 -->
 </style>
 </style>
 <!--[if gte mso 9]><xml>
  <x:ExcelWorkbook>
   <x:ExcelWorksheets>
    <x:ExcelWorksheet>
     <x:Name>Sheet1</x:Name>
     <x:WorksheetOptions>
      <x:DefaultRowHeight>225</x:DefaultRowHeight>
      <x:Print>
       <x:ValidPrinterInfo/>
       <x:PaperSizeIndex>9</x:PaperSizeIndex>
       <x:HorizontalResolution>600</x:HorizontalResolution>
       <x:VerticalResolution>600</x:VerticalResolution>
      </x:Print>
      <x:Selected/>
      <x:Panes>
       <x:Pane>
        <x:Number>3</x:Number>
        <x:ActiveRow>3</x:ActiveRow>
       </x:Pane>
      </x:Panes>
      <x:ProtectContents>False</x:ProtectContents>
      <x:ProtectObjects>False</x:ProtectObjects>
      <x:ProtectScenarios>False</x:ProtectScenarios>
     </x:WorksheetOptions>
    </x:ExcelWorksheet>
    <x:ExcelWorksheet>
     <x:Name>Sheet2</x:Name>
     <x:WorksheetOptions>
      <x:DefaultRowHeight>270</x:DefaultRowHeight>
      <x:ProtectContents>False</x:ProtectContents>
      <x:ProtectObjects>False</x:ProtectObjects>
      <x:ProtectScenarios>False</x:ProtectScenarios>
     </x:WorksheetOptions>
    </x:ExcelWorksheet>
    <x:ExcelWorksheet>
     <x:Name>Sheet3</x:Name>
     <x:WorksheetOptions>
      <x:DefaultRowHeight>270</x:DefaultRowHeight>
      <x:ProtectContents>False</x:ProtectContents>
      <x:ProtectObjects>False</x:ProtectObjects>
      <x:ProtectScenarios>False</x:ProtectScenarios>
     </x:WorksheetOptions>
    </x:ExcelWorksheet>
   </x:ExcelWorksheets>
   <x:WindowHeight>12825</x:WindowHeight>
   <x:WindowWidth>18945</x:WindowWidth>
   <x:WindowTopX>120</x:WindowTopX>
   <x:WindowTopY>60</x:WindowTopY>
   <x:ProtectStructure>False</x:ProtectStructure>
   <x:ProtectWindows>False</x:ProtectWindows>
  </x:ExcelWorkbook>
 </xml><![endif]-->
 </head>
 
 <body link=blue vlink=purple class=xl27>)HEAD");
        // Splitting on LF and joining with CR LF turns N lines into N-1 breaks, and the appended
        // CR LF ends the last line (the body tag) as well. For example "a\nb\nc" becomes
        // "a\r\nb\r\nc\r\n". Encoding happens only after the line ends are fixed, giving bytes in
        // the charset the head's own meta tag names.
        return TextCodec::cp949().encode(text.split(u'\n').join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }();
    return head;
}

}  // namespace norva
