' Fills the letter sample through the Word driver by name, as a script
' client of the product would, without the wizard: it writes the command
' file and names it in zedave.ini ([Command Files] DA40, where Word's
' macros look for it), lists the tags with GetTags, writes the answers
' ([Fill], [ML1] and the sender's [MyRecord], the logo beside the template),
' fills with FillTemplate and saves the document from Word through
' WordBasic's FileSaveAs.
'   cscript //nologo fill-letter.vbs TEMPLATE OUTPUT COMMANDFILE
Option Explicit
Dim fso, args, templatePath, outputPath, commandFile, driver, result, wordBasic, markup, i, count

Set fso = CreateObject("Scripting.FileSystemObject")
Set args = WScript.Arguments
If args.Count < 3 Then
    WScript.Echo "usage: cscript //nologo fill-letter.vbs TEMPLATE OUTPUT COMMANDFILE"
    WScript.Quit 2
End If
templatePath = fso.GetAbsolutePathName(args(0))
outputPath = fso.GetAbsolutePathName(args(1))
commandFile = fso.GetAbsolutePathName(args(2))
If Not fso.FileExists(templatePath) Then
    WScript.Echo "The template " & templatePath & " does not exist."
    WScript.Quit 1
End If

' An INI file as lines; a key set in its section, the section added when
' missing.
Function ReadLines(path)
    Dim text
    text = ""
    If fso.FileExists(path) Then
        With fso.OpenTextFile(path, 1)
            If Not .AtEndOfStream Then text = .ReadAll
            .Close
        End With
    End If
    text = Replace(text, vbCrLf, vbLf)
    If Right(text, 1) = vbLf Then text = Left(text, Len(text) - 1)
    If text = "" Then ReadLines = Array() Else ReadLines = Split(text, vbLf)
End Function

Sub SetIniValue(path, section, key, value)
    Dim lines, out, n, inSection, done, line, name
    lines = ReadLines(path)
    out = ""
    inSection = False
    done = False
    For n = 0 To UBound(lines)
        line = lines(n)
        If Left(Trim(line), 1) = "[" Then
            If inSection And Not done Then
                out = out & key & "=" & value & vbCrLf
                done = True
            End If
            inSection = (LCase(Trim(line)) = "[" & LCase(section) & "]")
        ElseIf inSection And InStr(line, "=") > 0 Then
            name = Trim(Left(line, InStr(line, "=") - 1))
            If LCase(name) = LCase(key) Then
                If Not done Then out = out & key & "=" & value & vbCrLf
                done = True
                line = Empty
            End If
        End If
        If Not IsEmpty(line) Then out = out & line & vbCrLf
    Next
    If Not done Then
        If Not inSection Then out = out & "[" & section & "]" & vbCrLf
        out = out & key & "=" & value & vbCrLf
    End If
    With fso.CreateTextFile(path, True)
        .Write out
        .Close
    End With
End Sub

Function IniValue(path, section, key)
    Dim lines, n, inSection, line
    IniValue = ""
    lines = ReadLines(path)
    inSection = False
    For n = 0 To UBound(lines)
        line = Trim(lines(n))
        If Left(line, 1) = "[" Then
            inSection = (LCase(line) = "[" & LCase(section) & "]")
        ElseIf inSection And InStr(line, "=") > 0 Then
            If LCase(Trim(Left(line, InStr(line, "=") - 1))) = LCase(key) Then
                IniValue = Trim(Mid(line, InStr(line, "=") + 1))
                Exit Function
            End If
        End If
    Next
End Function

' The command file, fresh, and where Word's macros find it.
If fso.FileExists(commandFile) Then fso.DeleteFile commandFile
SetIniValue commandFile, "Template", "TemplateFName", templatePath
SetIniValue commandFile, "Template", "LayoutFName", ""
SetIniValue commandFile, "Settings", "WpID", "TMDRIVER.WORD6"
SetIniValue fso.BuildPath(fso.GetSpecialFolder(0), "zedave.ini"), "Command Files", "DA40", commandFile

' doclink's results: 0 done, -1 after a message it showed.
Set driver = CreateObject("TMDRIVER.WORD6")
result = driver.GetTags(commandFile)
If result <> 0 Then
    WScript.Echo "GetTags failed (" & result & ")"
    WScript.Quit 1
End If
count = CInt("0" & IniValue(commandFile, "Template Tags", "Num"))
markup = ""
For i = 1 To count
    markup = markup & IniValue(commandFile, "Template Tags", CStr(i))
Next
WScript.Echo "Tags: " & Replace(markup, "_", " ")

' The answers the wizard would have written.
Dim answers, sender, key
Set answers = CreateObject("Scripting.Dictionary")
answers.Add "Name", "Grace Hopper"
answers.Add "Company", "Cobol Mills"
answers.Add "Address1", "1 Compiler Way"
answers.Add "Address2", "Arlington"
answers.Add "Address3", "Virginia 22201"
answers.Add "Salutation", "Dr Hopper"
answers.Add "SL,PO Number,5", "PO-1959"
answers.Add "SL,Subject,5", "Your order of bugs"
answers.Add "ML,Message,5", "ML1"
For Each key In answers.Keys
    SetIniValue commandFile, "Fill", key, answers(key)
Next
SetIniValue commandFile, "ML1", "Num", "3"
SetIniValue commandFile, "ML1", "1", "The first moth is taped in the log book."
SetIniValue commandFile, "ML1", "2", "\n"
SetIniValue commandFile, "ML1", "3", "More follow."
Set sender = CreateObject("Scripting.Dictionary")
sender.Add "Name", "Ada Lovelace"
sender.Add "Title", "Director"
sender.Add "Company", "Tallmark Stationers"
sender.Add "Address1", "3 Mill Lane"
sender.Add "Address2", "Marylebone"
sender.Add "Address3", "London"
sender.Add "Phone", "020 7946 0142"
sender.Add "GraphicLogo", fso.BuildPath(fso.GetParentFolderName(templatePath), "logo.bmp")
For Each key In sender.Keys
    SetIniValue commandFile, "MyRecord", key, sender(key)
Next

result = driver.FillTemplate(commandFile)
If result <> 0 Then
    WScript.Echo "FillTemplate failed (" & result & ")"
    WScript.Quit 1
End If

' The running Word serves word.basic: the new object is that Word.
Set wordBasic = CreateObject("word.basic")
wordBasic.FileSaveAs outputPath
wordBasic.FileClose
WScript.Echo "The filled document is " & outputPath
