' Creates each class named on the command line by its programmatic
' identifier, as a client script would, and prints one line for each:
' "created NAME", or "failed NAME: " and the error.
Option Explicit
Dim i, name, server
For i = 0 To WScript.Arguments.Count - 1
    name = WScript.Arguments(i)
    On Error Resume Next
    Set server = CreateObject(name)
    If Err.Number = 0 Then
        WScript.Echo "created " & name
    Else
        WScript.Echo "failed " & name & ": " & Hex(Err.Number) & " " & Err.Description
    End If
    On Error GoTo 0
    Set server = Nothing
Next
