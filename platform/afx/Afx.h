// The framework classes on top of the window system: everything an
// application includes, with the window system's own header.
#pragma once

#include "platform/afx/CDataExchange.h"
#include "platform/afx/CDialog.h"
#include "platform/afx/CEdit.h"
#include "platform/afx/CException.h"
#include "platform/afx/CFile.h"
#include "platform/afx/CFileDialog.h"
#include "platform/afx/CFileException.h"
#include "platform/afx/CMemoryException.h"
#include "platform/afx/CPaintDC.h"
#include "platform/afx/CString.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/CWnd.h"
#include "platform/afx/HeapResource.h"
#include "platform/afx/MessageMap.h"
#include "platform/api/WinApi.h"
