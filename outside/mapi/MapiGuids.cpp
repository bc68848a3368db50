// The interface ids the stand-in answers, defined once.
#include <windows.h>
#include <objbase.h>
#include <initguid.h>
#define USES_IID_IMAPISession
#define USES_IID_IMAPIProp
#define USES_IID_IAddrBook
#define USES_IID_IMailUser
#define USES_IID_IMAPITable
#include <mapiguid.h>
