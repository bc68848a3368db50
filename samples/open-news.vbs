' The demo's client of the news window, as the main program would be one:
' it creates "newsview.Browser", sets TargetUrl to the installed sample
' news page (the product's home page setting) and calls BrowseTargetUrl.
' With "/wait" it holds its object until the user closes the window: the
' object's calls fail from then on.
Option Explicit
Dim shell, page, news, still
Set shell = CreateObject("WScript.Shell")
On Error Resume Next
page = shell.RegRead("HKLM\Software\Tallmark Software\Penwell\4.0\NewsHomePage")
On Error GoTo 0
If page = "" Then page = "C:\Penwell\News\index.html"

Set news = CreateObject("newsview.Browser")
news.TargetUrl = page
news.BrowseTargetUrl
WScript.Echo "Requested " & news.TargetUrl

If WScript.Arguments.Count > 0 Then
    If WScript.Arguments(0) = "/wait" Then
        WScript.Echo "Close the news window to end the demo."
        On Error Resume Next
        Do
            WScript.Sleep 500
            still = news.TargetUrl
        Loop While Err.Number = 0
    End If
End If
