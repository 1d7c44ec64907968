// The steps of the offsets check, one per record, field and alias group of
// the service records (serv_structs.h), generated from StructDef.txt
// between the marker lines. Included where the five step macros are
// defined: _o(record, number), _f(record, field), _co_start,
// _co_check(record, field, alias) and _co_end(record, alias). No include
// guard: every includer expands the steps with its own macros.
// offset steps begin
  _o(ZPX_BLOCKDATA,0)
    _f(ZPX_BLOCKDATA,VarTreeData) // 0
      _co_start
      #ifdef ZPX_VAR_AREA_ALIAS
        _co_check(ZPX_BLOCKDATA,VarTreeData,VarArea)
      #endif
      _co_end(ZPX_BLOCKDATA,VarArea)
    _f(ZPX_BLOCKDATA,BlockData) // 1
    _f(ZPX_BLOCKDATA,Block) // 2
    _f(ZPX_BLOCKDATA,BlockNameA) // 3
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_BLOCKDATA,BlockNameA,BlockName)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_BLOCKDATA,BlockNameW,BlockName)
      #endif
      _co_end(ZPX_BLOCKDATA,BlockName)
    _f(ZPX_BLOCKDATA,BlockNameW) // 4
    _f(ZPX_BLOCKDATA,Parent) // 5
    _f(ZPX_BLOCKDATA,Flags) // 6
    _f(ZPX_BLOCKDATA,Width) // 7
    _f(ZPX_BLOCKDATA,Height) // 8
    _f(ZPX_BLOCKDATA,Tag) // 9
    _f(ZPX_BLOCKDATA,ExceptionTag) // 10
  _o(ZPX_INITIALCALCDATA,1)
    _f(ZPX_INITIALCALCDATA,FirstInChain) // 0
  _o(ZPX_MOUSEDATA,2)
    _f(ZPX_MOUSEDATA,x) // 0
    _f(ZPX_MOUSEDATA,y) // 1
    _f(ZPX_MOUSEDATA,BlockX) // 2
    _f(ZPX_MOUSEDATA,BlockY) // 3
    _f(ZPX_MOUSEDATA,Left) // 4
    _f(ZPX_MOUSEDATA,Top) // 5
    _f(ZPX_MOUSEDATA,Width) // 6
    _f(ZPX_MOUSEDATA,Height) // 7
    _f(ZPX_MOUSEDATA,IntZoom) // 8
    _f(ZPX_MOUSEDATA,Button) // 9
    _f(ZPX_MOUSEDATA,Shift) // 10
    _f(ZPX_MOUSEDATA,BlockName) // 11
    _f(ZPX_MOUSEDATA,DoubleZoom) // 12
    _f(ZPX_MOUSEDATA,MouseEvent) // 13
    _f(ZPX_MOUSEDATA,Viewport) // 14
  _o(ZPX_KEYDATA,3)
    _f(ZPX_KEYDATA,KeyCode) // 0
    _f(ZPX_KEYDATA,Repeat) // 1
    _f(ZPX_KEYDATA,RepeatCount) // 2
    _f(ZPX_KEYDATA,Shift) // 3
    _f(ZPX_KEYDATA,KeyEvent) // 4
    _f(ZPX_KEYDATA,Handled) // 5
    _f(ZPX_KEYDATA,Viewport) // 6
  _o(ZPX_DRAWDATA,4)
    _f(ZPX_DRAWDATA,dc) // 0
    _f(ZPX_DRAWDATA,CalcMode) // 1
    _f(ZPX_DRAWDATA,BlockX) // 2
    _f(ZPX_DRAWDATA,BlockY) // 3
    _f(ZPX_DRAWDATA,DoubleZoom) // 4
    _f(ZPX_DRAWDATA,RectValid) // 5
    _f(ZPX_DRAWDATA,Left) // 6
    _f(ZPX_DRAWDATA,Top) // 7
    _f(ZPX_DRAWDATA,Width) // 8
    _f(ZPX_DRAWDATA,Height) // 9
    _f(ZPX_DRAWDATA,VisibleRect) // 10
    _f(ZPX_DRAWDATA,FullDraw) // 11
    _f(ZPX_DRAWDATA,Redraw) // 12
    _f(ZPX_DRAWDATA,NameFontScale) // 13
    _f(ZPX_DRAWDATA,OutFlags) // 14
    _f(ZPX_DRAWDATA,NameShiftDx) // 15
    _f(ZPX_DRAWDATA,NameShiftDy) // 16
  _o(ZPX_RESIZEDATA,5)
    _f(ZPX_RESIZEDATA,HorzResize) // 0
    _f(ZPX_RESIZEDATA,VertResize) // 1
    _f(ZPX_RESIZEDATA,newWidth) // 2
    _f(ZPX_RESIZEDATA,newHeight) // 3
    _f(ZPX_RESIZEDATA,GridDx) // 4
    _f(ZPX_RESIZEDATA,GridDy) // 5
    _f(ZPX_RESIZEDATA,SnapToGrid) // 6
  _o(ZPX_MOVEDATA,6)
    _f(ZPX_MOVEDATA,MoveReason) // 0
    _f(ZPX_MOVEDATA,OldX) // 1
    _f(ZPX_MOVEDATA,OldY) // 2
    _f(ZPX_MOVEDATA,NewX) // 3
    _f(ZPX_MOVEDATA,NewY) // 4
  _o(ZPX_STARTSTOPDATA,7)
    _f(ZPX_STARTSTOPDATA,FirstStart) // 0
    _f(ZPX_STARTSTOPDATA,Loop) // 1
  _o(ZPX_FUNCTIONCALLDATA,8)
    _f(ZPX_FUNCTIONCALLDATA,Function) // 0
    _f(ZPX_FUNCTIONCALLDATA,Data) // 1
    _f(ZPX_FUNCTIONCALLDATA,Caller) // 2
    _f(ZPX_FUNCTIONCALLDATA,Broadcast) // 3
    _f(ZPX_FUNCTIONCALLDATA,BroadcastCnt) // 4
    _f(ZPX_FUNCTIONCALLDATA,Stop) // 5
    _f(ZPX_FUNCTIONCALLDATA,Delayed) // 6
    _f(ZPX_FUNCTIONCALLDATA,DataBufSize) // 7
  _o(ZPX_MENUFUNCDATA,9)
    _f(ZPX_MENUFUNCDATA,Function) // 0
    _f(ZPX_MENUFUNCDATA,MenuData) // 1
  _o(ZPX_POPUPHINTDATA,10)
    _f(ZPX_POPUPHINTDATA,x) // 0
    _f(ZPX_POPUPHINTDATA,y) // 1
    _f(ZPX_POPUPHINTDATA,BlockX) // 2
    _f(ZPX_POPUPHINTDATA,BlockY) // 3
    _f(ZPX_POPUPHINTDATA,Left) // 4
    _f(ZPX_POPUPHINTDATA,Top) // 5
    _f(ZPX_POPUPHINTDATA,Width) // 6
    _f(ZPX_POPUPHINTDATA,Height) // 7
    _f(ZPX_POPUPHINTDATA,HZLeft) // 8
    _f(ZPX_POPUPHINTDATA,HZTop) // 9
    _f(ZPX_POPUPHINTDATA,HZWidth) // 10
    _f(ZPX_POPUPHINTDATA,HZHeight) // 11
    _f(ZPX_POPUPHINTDATA,ReshowTimeout) // 12
    _f(ZPX_POPUPHINTDATA,HideTimeout) // 13
    _f(ZPX_POPUPHINTDATA,IntZoom) // 14
    _f(ZPX_POPUPHINTDATA,DoubleZoom) // 15
  _o(ZPX_REMOTEMSGDATA,11)
    _f(ZPX_REMOTEMSGDATA,StringA) // 0
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_REMOTEMSGDATA,StringA,String)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_REMOTEMSGDATA,StringW,String)
      #endif
      _co_end(ZPX_REMOTEMSGDATA,String)
    _f(ZPX_REMOTEMSGDATA,StringW) // 1
    _f(ZPX_REMOTEMSGDATA,Value) // 2
    _f(ZPX_REMOTEMSGDATA,ControllerNameA) // 3
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_REMOTEMSGDATA,ControllerNameA,ControllerName)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_REMOTEMSGDATA,ControllerNameW,ControllerName)
      #endif
      _co_end(ZPX_REMOTEMSGDATA,ControllerName)
    _f(ZPX_REMOTEMSGDATA,ControllerNameW) // 4
  _o(ZPX_WINREFRESHDATA,12)
    _f(ZPX_WINREFRESHDATA,Timer) // 0
    _f(ZPX_WINREFRESHDATA,Flags) // 1
    _f(ZPX_WINREFRESHDATA,Delay) // 2
  _o(ZPX_WINOPERATIONDATA,13)
    _f(ZPX_WINOPERATIONDATA,Operation) // 0
    _f(ZPX_WINOPERATIONDATA,Handle) // 1
    _f(ZPX_WINOPERATIONDATA,EditMode) // 2
    _f(ZPX_WINOPERATIONDATA,Running) // 3
    _f(ZPX_WINOPERATIONDATA,OwnWindow) // 4
  _o(ZPX_CONTEXTPOPUPDATA,14)
    _f(ZPX_CONTEXTPOPUPDATA,EditMode) // 0
    _f(ZPX_CONTEXTPOPUPDATA,FreeSpace) // 1
  _o(ZPX_BLOCKDELAYEDCALLDATA,15)
    _f(ZPX_BLOCKDELAYEDCALLDATA,Flags) // 0
    _f(ZPX_BLOCKDELAYEDCALLDATA,TextA) // 1
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_BLOCKDELAYEDCALLDATA,TextA,Text)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_BLOCKDELAYEDCALLDATA,TextW,Text)
      #endif
      _co_end(ZPX_BLOCKDELAYEDCALLDATA,Text)
    _f(ZPX_BLOCKDELAYEDCALLDATA,TextW) // 2
  _o(ZPX_MANUALINSERTDATA,16)
    _f(ZPX_MANUALINSERTDATA,Reason) // 0
    _f(ZPX_MANUALINSERTDATA,Single) // 1
  _o(ZPX_MANUALDELETEDATA,17)
    _f(ZPX_MANUALDELETEDATA,Single) // 0
    _f(ZPX_MANUALDELETEDATA,WithSys) // 1
  _o(ZPX_NEWCONNECTIONDATA,18)
    _f(ZPX_NEWCONNECTIONDATA,servSize) // 0
    _f(ZPX_NEWCONNECTIONDATA,Conn) // 1
  _o(ZPX_CONNCHANGEGEOMETRYDATA,19)
    _f(ZPX_CONNCHANGEGEOMETRYDATA,servSize) // 0
    _f(ZPX_CONNCHANGEGEOMETRYDATA,Conn) // 1
    _f(ZPX_CONNCHANGEGEOMETRYDATA,BlockPointNum) // 2
    _f(ZPX_CONNCHANGEGEOMETRYDATA,Operation) // 3
    _f(ZPX_CONNCHANGEGEOMETRYDATA,OpPointNum) // 4
    _f(ZPX_CONNCHANGEGEOMETRYDATA,OpLineNum) // 5
  _o(ZPX_EXCEPTIONDATA,20)
    _f(ZPX_EXCEPTIONDATA,servSize) // 0
    _f(ZPX_EXCEPTIONDATA,CallMode) // 1
    _f(ZPX_EXCEPTIONDATA,ExceptionTag) // 2
  _o(ZPX_NETCONNDATA,21)
    _f(ZPX_NETCONNDATA,ConnId) // 0
    _f(ZPX_NETCONNDATA,HostA) // 1
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_NETCONNDATA,HostA,Host)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_NETCONNDATA,HostW,Host)
      #endif
      _co_end(ZPX_NETCONNDATA,Host)
    _f(ZPX_NETCONNDATA,HostW) // 2
    _f(ZPX_NETCONNDATA,Port) // 3
    _f(ZPX_NETCONNDATA,ChannelA) // 4
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_NETCONNDATA,ChannelA,Channel)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_NETCONNDATA,ChannelW,Channel)
      #endif
      _co_end(ZPX_NETCONNDATA,Channel)
    _f(ZPX_NETCONNDATA,ChannelW) // 5
    _f(ZPX_NETCONNDATA,ByServer) // 6
  _o(ZPX_NETRECEIVEDDATA,22)
    _f(ZPX_NETRECEIVEDDATA,ConnId) // 0
    _f(ZPX_NETRECEIVEDDATA,HostA) // 1
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_NETRECEIVEDDATA,HostA,Host)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_NETRECEIVEDDATA,HostW,Host)
      #endif
      _co_end(ZPX_NETRECEIVEDDATA,Host)
    _f(ZPX_NETRECEIVEDDATA,HostW) // 2
    _f(ZPX_NETRECEIVEDDATA,Port) // 3
    _f(ZPX_NETRECEIVEDDATA,ChannelA) // 4
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_NETRECEIVEDDATA,ChannelA,Channel)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_NETRECEIVEDDATA,ChannelW,Channel)
      #endif
      _co_end(ZPX_NETRECEIVEDDATA,Channel)
    _f(ZPX_NETRECEIVEDDATA,ChannelW) // 5
    _f(ZPX_NETRECEIVEDDATA,Id) // 6
    _f(ZPX_NETRECEIVEDDATA,StrA) // 7
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_NETRECEIVEDDATA,StrA,Str)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_NETRECEIVEDDATA,StrW,Str)
      #endif
      _co_end(ZPX_NETRECEIVEDDATA,Str)
    _f(ZPX_NETRECEIVEDDATA,StrW) // 8
    _f(ZPX_NETRECEIVEDDATA,Buffer) // 9
    _f(ZPX_NETRECEIVEDDATA,BufferSize) // 10
    _f(ZPX_NETRECEIVEDDATA,SenderStation) // 11
    _f(ZPX_NETRECEIVEDDATA,SenderBlock) // 12
  _o(ZPX_NETERRORDATA,23)
    _f(ZPX_NETERRORDATA,ConnId) // 0
    _f(ZPX_NETERRORDATA,HostA) // 1
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_NETERRORDATA,HostA,Host)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_NETERRORDATA,HostW,Host)
      #endif
      _co_end(ZPX_NETERRORDATA,Host)
    _f(ZPX_NETERRORDATA,HostW) // 2
    _f(ZPX_NETERRORDATA,Port) // 3
    _f(ZPX_NETERRORDATA,ChannelA) // 4
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_NETERRORDATA,ChannelA,Channel)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_NETERRORDATA,ChannelW,Channel)
      #endif
      _co_end(ZPX_NETERRORDATA,Channel)
    _f(ZPX_NETERRORDATA,ChannelW) // 5
    _f(ZPX_NETERRORDATA,ErrorCode) // 6
    _f(ZPX_NETERRORDATA,Station) // 7
    _f(ZPX_NETERRORDATA,Block) // 8
  _o(ZPX_NETACCEPTDATA,24)
    _f(ZPX_NETACCEPTDATA,ConnId) // 0
    _f(ZPX_NETACCEPTDATA,HostA) // 1
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_NETACCEPTDATA,HostA,Host)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_NETACCEPTDATA,HostW,Host)
      #endif
      _co_end(ZPX_NETACCEPTDATA,Host)
    _f(ZPX_NETACCEPTDATA,HostW) // 2
    _f(ZPX_NETACCEPTDATA,Port) // 3
    _f(ZPX_NETACCEPTDATA,ChannelA) // 4
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_NETACCEPTDATA,ChannelA,Channel)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_NETACCEPTDATA,ChannelW,Channel)
      #endif
      _co_end(ZPX_NETACCEPTDATA,Channel)
    _f(ZPX_NETACCEPTDATA,ChannelW) // 5
    _f(ZPX_NETACCEPTDATA,Id) // 6
  _o(ZPX_CONNAPPEARANCE,25)
    _f(ZPX_CONNAPPEARANCE,servSize) // 0
    _f(ZPX_CONNAPPEARANCE,LineColor) // 1
    _f(ZPX_CONNAPPEARANCE,LineWidth) // 2
    _f(ZPX_CONNAPPEARANCE,LineStyle) // 3
    _f(ZPX_CONNAPPEARANCE,ArrowLength) // 4
    _f(ZPX_CONNAPPEARANCE,ArrowWidth) // 5
    _f(ZPX_CONNAPPEARANCE,DotSize) // 6
  _o(ZPX_POINTDESCRIPTION,26)
    _f(ZPX_POINTDESCRIPTION,servSize) // 0
    _f(ZPX_POINTDESCRIPTION,PointType) // 1
    _f(ZPX_POINTDESCRIPTION,Source) // 2
    _f(ZPX_POINTDESCRIPTION,Status) // 3
    _f(ZPX_POINTDESCRIPTION,ObjectNameA) // 4
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_POINTDESCRIPTION,ObjectNameA,ObjectName)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_POINTDESCRIPTION,ObjectNameW,ObjectName)
      #endif
      _co_end(ZPX_POINTDESCRIPTION,ObjectName)
    _f(ZPX_POINTDESCRIPTION,ObjectNameW) // 5
    _f(ZPX_POINTDESCRIPTION,VarNameA) // 6
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_POINTDESCRIPTION,VarNameA,VarName)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_POINTDESCRIPTION,VarNameW,VarName)
      #endif
      _co_end(ZPX_POINTDESCRIPTION,VarName)
    _f(ZPX_POINTDESCRIPTION,VarNameW) // 7
    _f(ZPX_POINTDESCRIPTION,Block) // 8
    _f(ZPX_POINTDESCRIPTION,Bus) // 9
    _f(ZPX_POINTDESCRIPTION,Owner) // 10
    _f(ZPX_POINTDESCRIPTION,x) // 11
    _f(ZPX_POINTDESCRIPTION,y) // 12
    _f(ZPX_POINTDESCRIPTION,PointNum) // 13
    _f(ZPX_POINTDESCRIPTION,VarType) // 14
    _f(ZPX_POINTDESCRIPTION,VarNum) // 15
    _f(ZPX_POINTDESCRIPTION,Flags) // 16
    _f(ZPX_POINTDESCRIPTION,NameDX) // 17
    _f(ZPX_POINTDESCRIPTION,NameDY) // 18
  _o(ZPX_CONNSETUPDATA,27)
    _f(ZPX_CONNSETUPDATA,Conn) // 0
    _f(ZPX_CONNSETUPDATA,Output) // 1
    _f(ZPX_CONNSETUPDATA,VarNameA) // 2
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_CONNSETUPDATA,VarNameA,VarName)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_CONNSETUPDATA,VarNameW,VarName)
      #endif
      _co_end(ZPX_CONNSETUPDATA,VarName)
    _f(ZPX_CONNSETUPDATA,VarNameW) // 3
    _f(ZPX_CONNSETUPDATA,VarType) // 4
    _f(ZPX_CONNSETUPDATA,VarNum) // 5
    _f(ZPX_CONNSETUPDATA,ReshowTimeout) // 6
    _f(ZPX_CONNSETUPDATA,HideTimeout) // 7
    _f(ZPX_CONNSETUPDATA,DefaultHintA) // 8
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_CONNSETUPDATA,DefaultHintA,DefaultHint)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_CONNSETUPDATA,DefaultHintW,DefaultHint)
      #endif
      _co_end(ZPX_CONNSETUPDATA,DefaultHint)
    _f(ZPX_CONNSETUPDATA,DefaultHintW) // 9
    _f(ZPX_CONNSETUPDATA,EditMode) // 10
    _f(ZPX_CONNSETUPDATA,Function) // 11
    _f(ZPX_CONNSETUPDATA,MenuData) // 12
    _f(ZPX_CONNSETUPDATA,Error) // 13
    _f(ZPX_CONNSETUPDATA,ErrorCode) // 14
    _f(ZPX_CONNSETUPDATA,DC) // 15
    _f(ZPX_CONNSETUPDATA,X) // 16
    _f(ZPX_CONNSETUPDATA,Y) // 17
    _f(ZPX_CONNSETUPDATA,DoubleZoom) // 18
    _f(ZPX_CONNSETUPDATA,AltConnAppearanceNum) // 19
    _f(ZPX_CONNSETUPDATA,Appearance) // 20
    _f(ZPX_CONNSETUPDATA,AdditionalDraw) // 21
    _f(ZPX_CONNSETUPDATA,DrawMode) // 22
    _f(ZPX_CONNSETUPDATA,PointDescr) // 23
    _f(ZPX_CONNSETUPDATA,LineMarkerRange) // 24
    _f(ZPX_CONNSETUPDATA,LineMarkerId) // 25
    _f(ZPX_CONNSETUPDATA,LineMarkerIteration) // 26
  _o(ZPX_PANDESCRIPTION,28)
    _f(ZPX_PANDESCRIPTION,servSize) // 0
    _f(ZPX_PANDESCRIPTION,Object) // 1
    _f(ZPX_PANDESCRIPTION,Block) // 2
    _f(ZPX_PANDESCRIPTION,PLeft) // 3
    _f(ZPX_PANDESCRIPTION,PTop) // 4
    _f(ZPX_PANDESCRIPTION,PWidth) // 5
    _f(ZPX_PANDESCRIPTION,PHeight) // 6
    _f(ZPX_PANDESCRIPTION,Order) // 7
    _f(ZPX_PANDESCRIPTION,Visible) // 8
    _f(ZPX_PANDESCRIPTION,Handle) // 9
    _f(ZPX_PANDESCRIPTION,Width) // 10
    _f(ZPX_PANDESCRIPTION,Height) // 11
    _f(ZPX_PANDESCRIPTION,Border) // 12
    _f(ZPX_PANDESCRIPTION,CloseButton) // 13
    _f(ZPX_PANDESCRIPTION,Scalable) // 14
    _f(ZPX_PANDESCRIPTION,Sizeable) // 15
    _f(ZPX_PANDESCRIPTION,Moveable) // 16
    _f(ZPX_PANDESCRIPTION,CaptionBar) // 17
    _f(ZPX_PANDESCRIPTION,CaptionA) // 18
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_PANDESCRIPTION,CaptionA,Caption)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_PANDESCRIPTION,CaptionW,Caption)
      #endif
      _co_end(ZPX_PANDESCRIPTION,Caption)
    _f(ZPX_PANDESCRIPTION,CaptionW) // 19
  _o(ZPX_PANOPERATION,29)
    _f(ZPX_PANOPERATION,Operation) // 0
    _f(ZPX_PANOPERATION,Panel) // 1
  _o(ZPX_CONTENTCHANGE,30)
    _f(ZPX_CONTENTCHANGE,Changed) // 0
    _f(ZPX_CONTENTCHANGE,Deep) // 1
    _f(ZPX_CONTENTCHANGE,Reason) // 2
  _o(ZPX_SYSWORKWIDTHCHANGE,31)
    _f(ZPX_SYSWORKWIDTHCHANGE,Sys) // 0
    _f(ZPX_SYSWORKWIDTHCHANGE,OldWidth) // 1
    _f(ZPX_SYSWORKWIDTHCHANGE,OldHeight) // 2
    _f(ZPX_SYSWORKWIDTHCHANGE,NewWidth) // 3
    _f(ZPX_SYSWORKWIDTHCHANGE,NewHeight) // 4
  _o(ZPX_LAYERCONFIGCHANGE,32)
    _f(ZPX_LAYERCONFIGCHANGE,Sys) // 0
    _f(ZPX_LAYERCONFIGCHANGE,OwnConfig) // 1
    _f(ZPX_LAYERCONFIGCHANGE,ConfigNameA) // 2
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_LAYERCONFIGCHANGE,ConfigNameA,ConfigName)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_LAYERCONFIGCHANGE,ConfigNameW,ConfigName)
      #endif
      _co_end(ZPX_LAYERCONFIGCHANGE,ConfigName)
    _f(ZPX_LAYERCONFIGCHANGE,ConfigNameW) // 3
    _f(ZPX_LAYERCONFIGCHANGE,ConfigNum) // 4
  _o(ZPX_TRANSLATEDATA,33)
    _f(ZPX_TRANSLATEDATA,Save) // 0
  _o(ZPX_CONNCHANGEDATA,34)
    _f(ZPX_CONNCHANGEDATA,Object) // 0
    _f(ZPX_CONNCHANGEDATA,Id) // 1
    _f(ZPX_CONNCHANGEDATA,Changes) // 2
    _f(ZPX_CONNCHANGEDATA,Error) // 3
    _f(ZPX_CONNCHANGEDATA,ObjBlock) // 4
  _o(ZPX_BFM_CONNCHGASKDATA,35)
    _f(ZPX_BFM_CONNCHGASKDATA,Object) // 0
    _f(ZPX_BFM_CONNCHGASKDATA,VarNameA) // 1
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_BFM_CONNCHGASKDATA,VarNameA,VarName)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_BFM_CONNCHGASKDATA,VarNameW,VarName)
      #endif
      _co_end(ZPX_BFM_CONNCHGASKDATA,VarName)
    _f(ZPX_BFM_CONNCHGASKDATA,VarNameW) // 2
    _f(ZPX_BFM_CONNCHGASKDATA,Owner) // 3
    _f(ZPX_BFM_CONNCHGASKDATA,VarNum) // 4
  _o(ZPX_BFM_WINCONFIGDATA,36)
    _f(ZPX_BFM_WINCONFIGDATA,servSize) // 0
    _f(ZPX_BFM_WINCONFIGDATA,PrivateId) // 1
    _f(ZPX_BFM_WINCONFIGDATA,AdditionalInfoA) // 2
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_BFM_WINCONFIGDATA,AdditionalInfoA,AdditionalInfo)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_BFM_WINCONFIGDATA,AdditionalInfoW,AdditionalInfo)
      #endif
      _co_end(ZPX_BFM_WINCONFIGDATA,AdditionalInfo)
    _f(ZPX_BFM_WINCONFIGDATA,AdditionalInfoW) // 3
    _f(ZPX_BFM_WINCONFIGDATA,Left) // 4
    _f(ZPX_BFM_WINCONFIGDATA,Top) // 5
    _f(ZPX_BFM_WINCONFIGDATA,Width) // 6
    _f(ZPX_BFM_WINCONFIGDATA,Height) // 7
    _f(ZPX_BFM_WINCONFIGDATA,Maximized) // 8
    _f(ZPX_BFM_WINCONFIGDATA,Visible) // 9
  _o(ZPX_BLOCKDESCRIPTION,37)
    _f(ZPX_BLOCKDESCRIPTION,servSize) // 0
    _f(ZPX_BLOCKDESCRIPTION,Block) // 1
    _f(ZPX_BLOCKDESCRIPTION,BlockType) // 2
    _f(ZPX_BLOCKDESCRIPTION,BlockNameA) // 3
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_BLOCKDESCRIPTION,BlockNameA,BlockName)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_BLOCKDESCRIPTION,BlockNameW,BlockName)
      #endif
      _co_end(ZPX_BLOCKDESCRIPTION,BlockName)
    _f(ZPX_BLOCKDESCRIPTION,BlockNameW) // 4
    _f(ZPX_BLOCKDESCRIPTION,Parent) // 5
    _f(ZPX_BLOCKDESCRIPTION,ParentNameA) // 6
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_BLOCKDESCRIPTION,ParentNameA,ParentName)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_BLOCKDESCRIPTION,ParentNameW,ParentName)
      #endif
      _co_end(ZPX_BLOCKDESCRIPTION,ParentName)
    _f(ZPX_BLOCKDESCRIPTION,ParentNameW) // 7
    _f(ZPX_BLOCKDESCRIPTION,BlockCommentA) // 8
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_BLOCKDESCRIPTION,BlockCommentA,BlockComment)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_BLOCKDESCRIPTION,BlockCommentW,BlockComment)
      #endif
      _co_end(ZPX_BLOCKDESCRIPTION,BlockComment)
    _f(ZPX_BLOCKDESCRIPTION,BlockCommentW) // 9
    _f(ZPX_BLOCKDESCRIPTION,LayerId) // 10
    _f(ZPX_BLOCKDESCRIPTION,DllFileA) // 11
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_BLOCKDESCRIPTION,DllFileA,DllFile)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_BLOCKDESCRIPTION,DllFileW,DllFile)
      #endif
      _co_end(ZPX_BLOCKDESCRIPTION,DllFile)
    _f(ZPX_BLOCKDESCRIPTION,DllFileW) // 12
    _f(ZPX_BLOCKDESCRIPTION,DllFuncA) // 13
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_BLOCKDESCRIPTION,DllFuncA,DllFunc)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_BLOCKDESCRIPTION,DllFuncW,DllFunc)
      #endif
      _co_end(ZPX_BLOCKDESCRIPTION,DllFunc)
    _f(ZPX_BLOCKDESCRIPTION,DllFuncW) // 14
    _f(ZPX_BLOCKDESCRIPTION,Module) // 15
    _f(ZPX_BLOCKDESCRIPTION,ParentVarA) // 16
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_BLOCKDESCRIPTION,ParentVarA,ParentVar)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_BLOCKDESCRIPTION,ParentVarW,ParentVar)
      #endif
      _co_end(ZPX_BLOCKDESCRIPTION,ParentVar)
    _f(ZPX_BLOCKDESCRIPTION,ParentVarW) // 17
    _f(ZPX_BLOCKDESCRIPTION,Selected) // 18
    _f(ZPX_BLOCKDESCRIPTION,NumberOfVars) // 19
    _f(ZPX_BLOCKDESCRIPTION,Flags) // 20
    _f(ZPX_BLOCKDESCRIPTION,ExtId) // 21
    _f(ZPX_BLOCKDESCRIPTION,NamePos) // 22
    _f(ZPX_BLOCKDESCRIPTION,NameDx) // 23
    _f(ZPX_BLOCKDESCRIPTION,NameDy) // 24
    _f(ZPX_BLOCKDESCRIPTION,AltNameAlignment) // 25
  _o(ZPX_BLOCKDIMENSIONS,38)
    _f(ZPX_BLOCKDIMENSIONS,servSize) // 0
    _f(ZPX_BLOCKDIMENSIONS,BlockX) // 1
    _f(ZPX_BLOCKDIMENSIONS,BlockY) // 2
    _f(ZPX_BLOCKDIMENSIONS,Left) // 3
    _f(ZPX_BLOCKDIMENSIONS,Top) // 4
    _f(ZPX_BLOCKDIMENSIONS,Width) // 5
    _f(ZPX_BLOCKDIMENSIONS,Height) // 6
  _o(ZPX_CONNDESCRIPTION,39)
    _f(ZPX_CONNDESCRIPTION,servSize) // 0
    _f(ZPX_CONNDESCRIPTION,Conn) // 1
    _f(ZPX_CONNDESCRIPTION,ConnType) // 2
    _f(ZPX_CONNDESCRIPTION,Parent) // 3
    _f(ZPX_CONNDESCRIPTION,ParentNameA) // 4
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_CONNDESCRIPTION,ParentNameA,ParentName)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_CONNDESCRIPTION,ParentNameW,ParentName)
      #endif
      _co_end(ZPX_CONNDESCRIPTION,ParentName)
    _f(ZPX_CONNDESCRIPTION,ParentNameW) // 5
    _f(ZPX_CONNDESCRIPTION,Active) // 6
    _f(ZPX_CONNDESCRIPTION,LayerId) // 7
    _f(ZPX_CONNDESCRIPTION,NumPoints) // 8
    _f(ZPX_CONNDESCRIPTION,BusNameA) // 9
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_CONNDESCRIPTION,BusNameA,BusName)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_CONNDESCRIPTION,BusNameW,BusName)
      #endif
      _co_end(ZPX_CONNDESCRIPTION,BusName)
    _f(ZPX_CONNDESCRIPTION,BusNameW) // 10
    _f(ZPX_CONNDESCRIPTION,NumChannels) // 11
    _f(ZPX_CONNDESCRIPTION,NumLines) // 12
    _f(ZPX_CONNDESCRIPTION,ExtId) // 13
    _f(ZPX_CONNDESCRIPTION,Selected) // 14
    _f(ZPX_CONNDESCRIPTION,TextA) // 15
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_CONNDESCRIPTION,TextA,Text)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_CONNDESCRIPTION,TextW,Text)
      #endif
      _co_end(ZPX_CONNDESCRIPTION,Text)
    _f(ZPX_CONNDESCRIPTION,TextW) // 16
    _f(ZPX_CONNDESCRIPTION,ShowText) // 17
    _f(ZPX_CONNDESCRIPTION,TextX) // 18
    _f(ZPX_CONNDESCRIPTION,TextY) // 19
    _f(ZPX_CONNDESCRIPTION,TextAlignment) // 20
    _f(ZPX_CONNDESCRIPTION,TextTranslate) // 21
    _f(ZPX_CONNDESCRIPTION,Flags) // 22
  _o(ZPX_LINEDESCRIPTION,40)
    _f(ZPX_LINEDESCRIPTION,servSize) // 0
    _f(ZPX_LINEDESCRIPTION,LineType) // 1
    _f(ZPX_LINEDESCRIPTION,nPoint1) // 2
    _f(ZPX_LINEDESCRIPTION,nPoint2) // 3
    _f(ZPX_LINEDESCRIPTION,x1) // 4
    _f(ZPX_LINEDESCRIPTION,y1) // 5
    _f(ZPX_LINEDESCRIPTION,x2) // 6
    _f(ZPX_LINEDESCRIPTION,y2) // 7
    _f(ZPX_LINEDESCRIPTION,dx1) // 8
    _f(ZPX_LINEDESCRIPTION,dy1) // 9
    _f(ZPX_LINEDESCRIPTION,dx2) // 10
    _f(ZPX_LINEDESCRIPTION,dy2) // 11
    _f(ZPX_LINEDESCRIPTION,Owner) // 12
  _o(ZPX_VARDESCRIPTION,41)
    _f(ZPX_VARDESCRIPTION,servSize) // 0
    _f(ZPX_VARDESCRIPTION,Type) // 1
    _f(ZPX_VARDESCRIPTION,Flags) // 2
    _f(ZPX_VARDESCRIPTION,NameA) // 3
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_VARDESCRIPTION,NameA,Name)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_VARDESCRIPTION,NameW,Name)
      #endif
      _co_end(ZPX_VARDESCRIPTION,Name)
    _f(ZPX_VARDESCRIPTION,NameW) // 4
    _f(ZPX_VARDESCRIPTION,StructTypeA) // 5
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_VARDESCRIPTION,StructTypeA,StructType)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_VARDESCRIPTION,StructTypeW,StructType)
      #endif
      _co_end(ZPX_VARDESCRIPTION,StructType)
    _f(ZPX_VARDESCRIPTION,StructTypeW) // 6
    _f(ZPX_VARDESCRIPTION,StructFields) // 7
    _f(ZPX_VARDESCRIPTION,DataSize) // 8
    _f(ZPX_VARDESCRIPTION,Var) // 9
    _f(ZPX_VARDESCRIPTION,Rank) // 10
    _f(ZPX_VARDESCRIPTION,RemarkA) // 11
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_VARDESCRIPTION,RemarkA,Remark)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_VARDESCRIPTION,RemarkW,Remark)
      #endif
      _co_end(ZPX_VARDESCRIPTION,Remark)
    _f(ZPX_VARDESCRIPTION,RemarkW) // 12
  _o(ZPX_EDITORPARAMETERS,42)
    _f(ZPX_EDITORPARAMETERS,servSize) // 0
    _f(ZPX_EDITORPARAMETERS,GridDx) // 1
    _f(ZPX_EDITORPARAMETERS,GridDy) // 2
    _f(ZPX_EDITORPARAMETERS,SnapToGrid) // 3
    _f(ZPX_EDITORPARAMETERS,DisplayGrid) // 4
    _f(ZPX_EDITORPARAMETERS,GridColor) // 5
    _f(ZPX_EDITORPARAMETERS,Visible) // 6
    _f(ZPX_EDITORPARAMETERS,WinLeft) // 7
    _f(ZPX_EDITORPARAMETERS,WinTop) // 8
    _f(ZPX_EDITORPARAMETERS,WinWidth) // 9
    _f(ZPX_EDITORPARAMETERS,WinHeight) // 10
    _f(ZPX_EDITORPARAMETERS,WorkWidth) // 11
    _f(ZPX_EDITORPARAMETERS,WorkHeight) // 12
    _f(ZPX_EDITORPARAMETERS,ScrollX) // 13
    _f(ZPX_EDITORPARAMETERS,ScrollY) // 14
    _f(ZPX_EDITORPARAMETERS,Zoom) // 15
    _f(ZPX_EDITORPARAMETERS,MainPointColor) // 16
    _f(ZPX_EDITORPARAMETERS,ShowBlockNames) // 17
    _f(ZPX_EDITORPARAMETERS,ShowVarNames) // 18
    _f(ZPX_EDITORPARAMETERS,NumLayers) // 19
    _f(ZPX_EDITORPARAMETERS,CurLayerNum) // 20
    _f(ZPX_EDITORPARAMETERS,CurLayerId) // 21
    _f(ZPX_EDITORPARAMETERS,NumConfigs) // 22
    _f(ZPX_EDITORPARAMETERS,CurConfig) // 23
    _f(ZPX_EDITORPARAMETERS,PrintZoneActive) // 24
    _f(ZPX_EDITORPARAMETERS,DisplayPrintZone) // 25
    _f(ZPX_EDITORPARAMETERS,PZLeft) // 26
    _f(ZPX_EDITORPARAMETERS,PZTop) // 27
    _f(ZPX_EDITORPARAMETERS,PZWidth) // 28
    _f(ZPX_EDITORPARAMETERS,PZHeight) // 29
    _f(ZPX_EDITORPARAMETERS,WinMaximized) // 30
    _f(ZPX_EDITORPARAMETERS,WinMinimized) // 31
    _f(ZPX_EDITORPARAMETERS,RefreshDelay) // 32
    _f(ZPX_EDITORPARAMETERS,BlockNameColor) // 33
    _f(ZPX_EDITORPARAMETERS,BlockNameDistance) // 34
    _f(ZPX_EDITORPARAMETERS,BackgroundColor) // 35
    _f(ZPX_EDITORPARAMETERS,DefBackground) // 36
    _f(ZPX_EDITORPARAMETERS,WindowReactions) // 37
    _f(ZPX_EDITORPARAMETERS,Wallpaper) // 38
    _f(ZPX_EDITORPARAMETERS,WallpaperTile) // 39
    _f(ZPX_EDITORPARAMETERS,WallpaperWidth) // 40
    _f(ZPX_EDITORPARAMETERS,WallpaperHeight) // 41
    _f(ZPX_EDITORPARAMETERS,Dashboard) // 42
  _o(ZPX_TIMERDESCRIPTION,43)
    _f(ZPX_TIMERDESCRIPTION,servSize) // 0
    _f(ZPX_TIMERDESCRIPTION,Delay) // 1
    _f(ZPX_TIMERDESCRIPTION,StartTime) // 2
    _f(ZPX_TIMERDESCRIPTION,On) // 3
    _f(ZPX_TIMERDESCRIPTION,Mode) // 4
  _o(ZPX_DYNVARLINK,44)
    _f(ZPX_DYNVARLINK,Data) // 0
    _f(ZPX_DYNVARLINK,VarNameA) // 1
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_DYNVARLINK,VarNameA,VarName)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_DYNVARLINK,VarNameW,VarName)
      #endif
      _co_end(ZPX_DYNVARLINK,VarName)
    _f(ZPX_DYNVARLINK,VarNameW) // 2
    _f(ZPX_DYNVARLINK,VarTypeA) // 3
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_DYNVARLINK,VarTypeA,VarType)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_DYNVARLINK,VarTypeW,VarType)
      #endif
      _co_end(ZPX_DYNVARLINK,VarType)
    _f(ZPX_DYNVARLINK,VarTypeW) // 4
    _f(ZPX_DYNVARLINK,Provider) // 5
    _f(ZPX_DYNVARLINK,UID) // 6
    _f(ZPX_DYNVARLINK,Var) // 7
  _o(ZPX_FUNCPROVIDERLINK,45)
    _f(ZPX_FUNCPROVIDERLINK,Block) // 0
    _f(ZPX_FUNCPROVIDERLINK,FuncId) // 1
  _o(ZPX_SHAREDMEMPARAMS,46)
    _f(ZPX_SHAREDMEMPARAMS,ZpxVar) // 0
    _f(ZPX_SHAREDMEMPARAMS,Data) // 1
    _f(ZPX_SHAREDMEMPARAMS,NameA) // 2
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_SHAREDMEMPARAMS,NameA,Name)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_SHAREDMEMPARAMS,NameW,Name)
      #endif
      _co_end(ZPX_SHAREDMEMPARAMS,Name)
    _f(ZPX_SHAREDMEMPARAMS,NameW) // 3
    _f(ZPX_SHAREDMEMPARAMS,VarTypeA) // 4
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_SHAREDMEMPARAMS,VarTypeA,VarType)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_SHAREDMEMPARAMS,VarTypeW,VarType)
      #endif
      _co_end(ZPX_SHAREDMEMPARAMS,VarType)
    _f(ZPX_SHAREDMEMPARAMS,VarTypeW) // 5
    _f(ZPX_SHAREDMEMPARAMS,Var) // 6
    _f(ZPX_SHAREDMEMPARAMS,Size) // 7
    _f(ZPX_SHAREDMEMPARAMS,Block) // 8
  _o(ZPX_SERVFONTPARAMS,47)
    _f(ZPX_SERVFONTPARAMS,servSize) // 0
    _f(ZPX_SERVFONTPARAMS,NameA) // 1
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_SERVFONTPARAMS,NameA,Name)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_SERVFONTPARAMS,NameW,Name)
      #endif
      _co_end(ZPX_SERVFONTPARAMS,Name)
    _f(ZPX_SERVFONTPARAMS,NameW) // 2
    _f(ZPX_SERVFONTPARAMS,CharSet) // 3
    _f(ZPX_SERVFONTPARAMS,Height) // 4
    _f(ZPX_SERVFONTPARAMS,Size) // 5
    _f(ZPX_SERVFONTPARAMS,SizePriority) // 6
    _f(ZPX_SERVFONTPARAMS,Color) // 7
    _f(ZPX_SERVFONTPARAMS,Bold) // 8
    _f(ZPX_SERVFONTPARAMS,Italic) // 9
    _f(ZPX_SERVFONTPARAMS,Underline) // 10
    _f(ZPX_SERVFONTPARAMS,StrikeOut) // 11
  _o(ZPX_ARRAYACCESSDATA,48)
    _f(ZPX_ARRAYACCESSDATA,Exists) // 0
    _f(ZPX_ARRAYACCESSDATA,Rows) // 1
    _f(ZPX_ARRAYACCESSDATA,Cols) // 2
    _f(ZPX_ARRAYACCESSDATA,ItemSize) // 3
    _f(ZPX_ARRAYACCESSDATA,Data) // 4
  _o(ZPX_FORMSERVFUNCDATA,49)
    _f(ZPX_FORMSERVFUNCDATA,Event) // 0
    _f(ZPX_FORMSERVFUNCDATA,CtrlId) // 1
    _f(ZPX_FORMSERVFUNCDATA,dc) // 2
    _f(ZPX_FORMSERVFUNCDATA,Left) // 3
    _f(ZPX_FORMSERVFUNCDATA,Top) // 4
    _f(ZPX_FORMSERVFUNCDATA,Width) // 5
    _f(ZPX_FORMSERVFUNCDATA,Height) // 6
    _f(ZPX_FORMSERVFUNCDATA,TableRow) // 7
    _f(ZPX_FORMSERVFUNCDATA,TableCol) // 8
    _f(ZPX_FORMSERVFUNCDATA,ColId) // 9
    _f(ZPX_FORMSERVFUNCDATA,CellValueA) // 10
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_FORMSERVFUNCDATA,CellValueA,CellValue)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_FORMSERVFUNCDATA,CellValueW,CellValue)
      #endif
      _co_end(ZPX_FORMSERVFUNCDATA,CellValue)
    _f(ZPX_FORMSERVFUNCDATA,CellValueW) // 11
    _f(ZPX_FORMSERVFUNCDATA,BGColor) // 12
    _f(ZPX_FORMSERVFUNCDATA,FGColor) // 13
    _f(ZPX_FORMSERVFUNCDATA,CellAlignment) // 14
    _f(ZPX_FORMSERVFUNCDATA,DefaultTableDraw) // 15
    _f(ZPX_FORMSERVFUNCDATA,Button) // 16
    _f(ZPX_FORMSERVFUNCDATA,ButtonResult) // 17
    _f(ZPX_FORMSERVFUNCDATA,IndexAfterButton) // 18
  _o(ZPX_FINDBYEXTIDDATA,50)
    _f(ZPX_FINDBYEXTIDDATA,servSize) // 0
    _f(ZPX_FINDBYEXTIDDATA,Found) // 1
    _f(ZPX_FINDBYEXTIDDATA,Block) // 2
    _f(ZPX_FINDBYEXTIDDATA,Conn) // 3
    _f(ZPX_FINDBYEXTIDDATA,Type) // 4
  _o(ZPX_SAVESYSBMPDATA,51)
    _f(ZPX_SAVESYSBMPDATA,servSize) // 0
    _f(ZPX_SAVESYSBMPDATA,Block) // 1
    _f(ZPX_SAVESYSBMPDATA,Flags) // 2
    _f(ZPX_SAVESYSBMPDATA,Left) // 3
    _f(ZPX_SAVESYSBMPDATA,Top) // 4
    _f(ZPX_SAVESYSBMPDATA,Width) // 5
    _f(ZPX_SAVESYSBMPDATA,Height) // 6
    _f(ZPX_SAVESYSBMPDATA,PicWidth) // 7
    _f(ZPX_SAVESYSBMPDATA,PicHeight) // 8
    _f(ZPX_SAVESYSBMPDATA,FileNameA) // 9
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_SAVESYSBMPDATA,FileNameA,FileName)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_SAVESYSBMPDATA,FileNameW,FileName)
      #endif
      _co_end(ZPX_SAVESYSBMPDATA,FileName)
    _f(ZPX_SAVESYSBMPDATA,FileNameW) // 10
    _f(ZPX_SAVESYSBMPDATA,Zoom) // 11
  _o(ZPX_BLOCKTEXTRECTDATA,52)
    _f(ZPX_BLOCKTEXTRECTDATA,servSize) // 0
    _f(ZPX_BLOCKTEXTRECTDATA,Exists) // 1
    _f(ZPX_BLOCKTEXTRECTDATA,TextA) // 2
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_BLOCKTEXTRECTDATA,TextA,Text)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_BLOCKTEXTRECTDATA,TextW,Text)
      #endif
      _co_end(ZPX_BLOCKTEXTRECTDATA,Text)
    _f(ZPX_BLOCKTEXTRECTDATA,TextW) // 3
    _f(ZPX_BLOCKTEXTRECTDATA,HAlign) // 4
    _f(ZPX_BLOCKTEXTRECTDATA,VAlign) // 5
    _f(ZPX_BLOCKTEXTRECTDATA,BorderFlag) // 6
    _f(ZPX_BLOCKTEXTRECTDATA,BorderWidth) // 7
    _f(ZPX_BLOCKTEXTRECTDATA,ScaleBorder) // 8
    _f(ZPX_BLOCKTEXTRECTDATA,Border) // 9
    _f(ZPX_BLOCKTEXTRECTDATA,FillFlag) // 10
    _f(ZPX_BLOCKTEXTRECTDATA,Fill) // 11
    _f(ZPX_BLOCKTEXTRECTDATA,Translate) // 12
  _o(ZPX_TOOLMODULEDATA,53)
    _f(ZPX_TOOLMODULEDATA,ModuleData) // 0
    _f(ZPX_TOOLMODULEDATA,ZPXMode) // 1
    _f(ZPX_TOOLMODULEDATA,ServiceNameA) // 2
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_TOOLMODULEDATA,ServiceNameA,ServiceName)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_TOOLMODULEDATA,ServiceNameW,ServiceName)
      #endif
      _co_end(ZPX_TOOLMODULEDATA,ServiceName)
    _f(ZPX_TOOLMODULEDATA,ServiceNameW) // 3
    _f(ZPX_TOOLMODULEDATA,Tag) // 4
    _f(ZPX_TOOLMODULEDATA,DataFileA) // 5
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_TOOLMODULEDATA,DataFileA,DataFile)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_TOOLMODULEDATA,DataFileW,DataFile)
      #endif
      _co_end(ZPX_TOOLMODULEDATA,DataFile)
    _f(ZPX_TOOLMODULEDATA,DataFileW) // 6
  _o(ZPX_TOOLCALLDATA,54)
    _f(ZPX_TOOLCALLDATA,StringA) // 0
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_TOOLCALLDATA,StringA,String)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_TOOLCALLDATA,StringW,String)
      #endif
      _co_end(ZPX_TOOLCALLDATA,String)
    _f(ZPX_TOOLCALLDATA,StringW) // 1
    _f(ZPX_TOOLCALLDATA,Value) // 2
  _o(ZPX_TOOLEXTCALLDATA,55)
    _f(ZPX_TOOLEXTCALLDATA,servSize) // 0
    _f(ZPX_TOOLEXTCALLDATA,Command) // 1
    _f(ZPX_TOOLEXTCALLDATA,IntParam) // 2
    _f(ZPX_TOOLEXTCALLDATA,IntValue) // 3
    _f(ZPX_TOOLEXTCALLDATA,NInStrings) // 4
    _f(ZPX_TOOLEXTCALLDATA,InStringsA) // 5
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_TOOLEXTCALLDATA,InStringsA,InStrings)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_TOOLEXTCALLDATA,InStringsW,InStrings)
      #endif
      _co_end(ZPX_TOOLEXTCALLDATA,InStrings)
    _f(ZPX_TOOLEXTCALLDATA,InStringsW) // 6
    _f(ZPX_TOOLEXTCALLDATA,NOutStrings) // 7
    _f(ZPX_TOOLEXTCALLDATA,OutStringsA) // 8
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_TOOLEXTCALLDATA,OutStringsA,OutStrings)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_TOOLEXTCALLDATA,OutStringsW,OutStrings)
      #endif
      _co_end(ZPX_TOOLEXTCALLDATA,OutStrings)
    _f(ZPX_TOOLEXTCALLDATA,OutStringsW) // 9
    _f(ZPX_TOOLEXTCALLDATA,Result) // 10
    _f(ZPX_TOOLEXTCALLDATA,Block) // 11
  _o(ZPX_CWCREATEDATA,56)
    _f(ZPX_CWCREATEDATA,servSize) // 0
    _f(ZPX_CWCREATEDATA,Ticks) // 1
    _f(ZPX_CWCREATEDATA,RelDelta) // 2
    _f(ZPX_CWCREATEDATA,MinDeltaRel) // 3
    _f(ZPX_CWCREATEDATA,AbsDelta) // 4
    _f(ZPX_CWCREATEDATA,CheckBadProcess) // 5
    _f(ZPX_CWCREATEDATA,MinBadProcessTicks) // 6
  _o(ZPX_SGPDATA,57)
    _f(ZPX_SGPDATA,servSize) // 0
    _f(ZPX_SGPDATA,Id) // 1
    _f(ZPX_SGPDATA,NameA) // 2
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_SGPDATA,NameA,Name)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_SGPDATA,NameW,Name)
      #endif
      _co_end(ZPX_SGPDATA,Name)
    _f(ZPX_SGPDATA,NameW) // 3
    _f(ZPX_SGPDATA,Type) // 4
    _f(ZPX_SGPDATA,DoubleValue) // 5
    _f(ZPX_SGPDATA,IntValue) // 6
    _f(ZPX_SGPDATA,StrValueA) // 7
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_SGPDATA,StrValueA,StrValue)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_SGPDATA,StrValueW,StrValue)
      #endif
      _co_end(ZPX_SGPDATA,StrValue)
    _f(ZPX_SGPDATA,StrValueW) // 8
    _f(ZPX_SGPDATA,Bytes) // 9
    _f(ZPX_SGPDATA,BytesCount) // 10
    _f(ZPX_SGPDATA,Flags) // 11
    _f(ZPX_SGPDATA,Exists) // 12
  _o(ZPX_NGSCDATA,58)
    _f(ZPX_NGSCDATA,servSize) // 0
    _f(ZPX_NGSCDATA,Mode) // 1
    _f(ZPX_NGSCDATA,ServerPort) // 2
    _f(ZPX_NGSCDATA,Index) // 3
    _f(ZPX_NGSCDATA,ClientAddressA) // 4
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_NGSCDATA,ClientAddressA,ClientAddress)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_NGSCDATA,ClientAddressW,ClientAddress)
      #endif
      _co_end(ZPX_NGSCDATA,ClientAddress)
    _f(ZPX_NGSCDATA,ClientAddressW) // 5
    _f(ZPX_NGSCDATA,IPIndex) // 6
    _f(ZPX_NGSCDATA,ClientPort) // 7
    _f(ZPX_NGSCDATA,ClientStation) // 8
    _f(ZPX_NGSCDATA,Active) // 9
  _o(ZPX_EDITORTOOLBARS,59)
    _f(ZPX_EDITORTOOLBARS,LayersBar) // 0
    _f(ZPX_EDITORTOOLBARS,ZoomBar) // 1
    _f(ZPX_EDITORTOOLBARS,DisplayBar) // 2
    _f(ZPX_EDITORTOOLBARS,PrintBar) // 3
    _f(ZPX_EDITORTOOLBARS,StatusBar) // 4
  _o(ZPX_COMPMODULEDATA,60)
    _f(ZPX_COMPMODULEDATA,Module) // 0
    _f(ZPX_COMPMODULEDATA,ModuleData) // 1
    _f(ZPX_COMPMODULEDATA,DllFullPathA) // 2
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPMODULEDATA,DllFullPathA,DllFullPath)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPMODULEDATA,DllFullPathW,DllFullPath)
      #endif
      _co_end(ZPX_COMPMODULEDATA,DllFullPath)
    _f(ZPX_COMPMODULEDATA,DllFullPathW) // 3
    _f(ZPX_COMPMODULEDATA,DllFuncNameA) // 4
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPMODULEDATA,DllFuncNameA,DllFuncName)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPMODULEDATA,DllFuncNameW,DllFuncName)
      #endif
      _co_end(ZPX_COMPMODULEDATA,DllFuncName)
    _f(ZPX_COMPMODULEDATA,DllFuncNameW) // 5
    _f(ZPX_COMPMODULEDATA,NModels) // 6
    _f(ZPX_COMPMODULEDATA,DataFileA) // 7
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPMODULEDATA,DataFileA,DataFile)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPMODULEDATA,DataFileW,DataFile)
      #endif
      _co_end(ZPX_COMPMODULEDATA,DataFile)
    _f(ZPX_COMPMODULEDATA,DataFileW) // 8
    _f(ZPX_COMPMODULEDATA,ModelFormatA) // 9
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPMODULEDATA,ModelFormatA,ModelFormat)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPMODULEDATA,ModelFormatW,ModelFormat)
      #endif
      _co_end(ZPX_COMPMODULEDATA,ModelFormat)
    _f(ZPX_COMPMODULEDATA,ModelFormatW) // 10
  _o(ZPX_COMPMODELDATA,61)
    _f(ZPX_COMPMODELDATA,Model) // 0
    _f(ZPX_COMPMODELDATA,ModelNameA) // 1
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPMODELDATA,ModelNameA,ModelName)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPMODELDATA,ModelNameW,ModelName)
      #endif
      _co_end(ZPX_COMPMODELDATA,ModelName)
    _f(ZPX_COMPMODELDATA,ModelNameW) // 2
    _f(ZPX_COMPMODELDATA,ModelNameUCA) // 3
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPMODELDATA,ModelNameUCA,ModelNameUC)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPMODELDATA,ModelNameUCW,ModelNameUC)
      #endif
      _co_end(ZPX_COMPMODELDATA,ModelNameUC)
    _f(ZPX_COMPMODELDATA,ModelNameUCW) // 4
    _f(ZPX_COMPMODELDATA,ModelData) // 5
    _f(ZPX_COMPMODELDATA,NBlocks) // 6
    _f(ZPX_COMPMODELDATA,Module) // 7
    _f(ZPX_COMPMODELDATA,CompDllNameA) // 8
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPMODELDATA,CompDllNameA,CompDllName)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPMODELDATA,CompDllNameW,CompDllName)
      #endif
      _co_end(ZPX_COMPMODELDATA,CompDllName)
    _f(ZPX_COMPMODELDATA,CompDllNameW) // 9
    _f(ZPX_COMPMODELDATA,CompDllFuncA) // 10
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPMODELDATA,CompDllFuncA,CompDllFunc)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPMODELDATA,CompDllFuncW,CompDllFunc)
      #endif
      _co_end(ZPX_COMPMODELDATA,CompDllFunc)
    _f(ZPX_COMPMODELDATA,CompDllFuncW) // 11
    _f(ZPX_COMPMODELDATA,Valid) // 12
    _f(ZPX_COMPMODELDATA,AltModelNameA) // 13
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPMODELDATA,AltModelNameA,AltModelName)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPMODELDATA,AltModelNameW,AltModelName)
      #endif
      _co_end(ZPX_COMPMODELDATA,AltModelName)
    _f(ZPX_COMPMODELDATA,AltModelNameW) // 14
    _f(ZPX_COMPMODELDATA,Tag) // 15
    _f(ZPX_COMPMODELDATA,ModelVersion) // 16
    _f(ZPX_COMPMODELDATA,ModelVersionDate) // 17
  _o(ZPX_COMPCANATTACHBLKDATA,62)
    _f(ZPX_COMPCANATTACHBLKDATA,ModelNameA) // 0
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPCANATTACHBLKDATA,ModelNameA,ModelName)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPCANATTACHBLKDATA,ModelNameW,ModelName)
      #endif
      _co_end(ZPX_COMPCANATTACHBLKDATA,ModelName)
    _f(ZPX_COMPCANATTACHBLKDATA,ModelNameW) // 1
    _f(ZPX_COMPCANATTACHBLKDATA,ModelNameUCA) // 2
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPCANATTACHBLKDATA,ModelNameUCA,ModelNameUC)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPCANATTACHBLKDATA,ModelNameUCW,ModelNameUC)
      #endif
      _co_end(ZPX_COMPCANATTACHBLKDATA,ModelNameUC)
    _f(ZPX_COMPCANATTACHBLKDATA,ModelNameUCW) // 3
    _f(ZPX_COMPCANATTACHBLKDATA,AltModelNameA) // 4
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPCANATTACHBLKDATA,AltModelNameA,AltModelName)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPCANATTACHBLKDATA,AltModelNameW,AltModelName)
      #endif
      _co_end(ZPX_COMPCANATTACHBLKDATA,AltModelName)
    _f(ZPX_COMPCANATTACHBLKDATA,AltModelNameW) // 5
    _f(ZPX_COMPCANATTACHBLKDATA,Block) // 6
    _f(ZPX_COMPCANATTACHBLKDATA,AttachReason) // 7
    _f(ZPX_COMPCANATTACHBLKDATA,ChangeModel) // 8
    _f(ZPX_COMPCANATTACHBLKDATA,BlockFileA) // 9
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPCANATTACHBLKDATA,BlockFileA,BlockFile)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPCANATTACHBLKDATA,BlockFileW,BlockFile)
      #endif
      _co_end(ZPX_COMPCANATTACHBLKDATA,BlockFile)
    _f(ZPX_COMPCANATTACHBLKDATA,BlockFileW) // 10
    _f(ZPX_COMPCANATTACHBLKDATA,LoadSingleBlock) // 11
  _o(ZPX_COMPBLOCKOPDATA,63)
    _f(ZPX_COMPBLOCKOPDATA,Model) // 0
    _f(ZPX_COMPBLOCKOPDATA,Block) // 1
    _f(ZPX_COMPBLOCKOPDATA,AttachReason) // 2
  _o(ZPX_COMPBLOCKDELDATA,64)
    _f(ZPX_COMPBLOCKDELDATA,Model) // 0
    _f(ZPX_COMPBLOCKDELDATA,Block) // 1
  _o(ZPX_COMPMPOSTINITDATA,65)
    _f(ZPX_COMPMPOSTINITDATA,Model) // 0
    _f(ZPX_COMPMPOSTINITDATA,AttachReason) // 1
    _f(ZPX_COMPMPOSTINITDATA,BlockFileA) // 2
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPMPOSTINITDATA,BlockFileA,BlockFile)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPMPOSTINITDATA,BlockFileW,BlockFile)
      #endif
      _co_end(ZPX_COMPMPOSTINITDATA,BlockFile)
    _f(ZPX_COMPMPOSTINITDATA,BlockFileW) // 3
  _o(ZPX_OPENEDITORDATA,66)
    _f(ZPX_OPENEDITORDATA,Model) // 0
    _f(ZPX_OPENEDITORDATA,Block) // 1
  _o(ZPX_COMPPREPAREDATA,67)
    _f(ZPX_COMPPREPAREDATA,Model) // 0
    _f(ZPX_COMPPREPAREDATA,Rebuild) // 1
  _o(ZPX_COMPILEDATA,68)
    _f(ZPX_COMPILEDATA,InvalidModels) // 0
    _f(ZPX_COMPILEDATA,IMCount) // 1
    _f(ZPX_COMPILEDATA,Rebuild) // 2
  _o(ZPX_COMPSTRUCTCHGDATA,69)
    _f(ZPX_COMPSTRUCTCHGDATA,OldStructTypeA) // 0
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPSTRUCTCHGDATA,OldStructTypeA,OldStructType)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPSTRUCTCHGDATA,OldStructTypeW,OldStructType)
      #endif
      _co_end(ZPX_COMPSTRUCTCHGDATA,OldStructType)
    _f(ZPX_COMPSTRUCTCHGDATA,OldStructTypeW) // 1
    _f(ZPX_COMPSTRUCTCHGDATA,NewStructTypeA) // 2
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPSTRUCTCHGDATA,NewStructTypeA,NewStructType)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPSTRUCTCHGDATA,NewStructTypeW,NewStructType)
      #endif
      _co_end(ZPX_COMPSTRUCTCHGDATA,NewStructType)
    _f(ZPX_COMPSTRUCTCHGDATA,NewStructTypeW) // 3
    _f(ZPX_COMPSTRUCTCHGDATA,Renamed) // 4
  _o(ZPX_COMPMODELRENAMEDATA,70)
    _f(ZPX_COMPMODELRENAMEDATA,Model) // 0
    _f(ZPX_COMPMODELRENAMEDATA,OldModelNameA) // 1
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPMODELRENAMEDATA,OldModelNameA,OldModelName)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPMODELRENAMEDATA,OldModelNameW,OldModelName)
      #endif
      _co_end(ZPX_COMPMODELRENAMEDATA,OldModelName)
    _f(ZPX_COMPMODELRENAMEDATA,OldModelNameW) // 2
    _f(ZPX_COMPMODELRENAMEDATA,NewModelNameA) // 3
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPMODELRENAMEDATA,NewModelNameA,NewModelName)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPMODELRENAMEDATA,NewModelNameW,NewModelName)
      #endif
      _co_end(ZPX_COMPMODELRENAMEDATA,NewModelName)
    _f(ZPX_COMPMODELRENAMEDATA,NewModelNameW) // 4
    _f(ZPX_COMPMODELRENAMEDATA,AllowRename) // 5
  _o(ZPX_COMPEXECFUNCDATA,71)
    _f(ZPX_COMPEXECFUNCDATA,Function) // 0
    _f(ZPX_COMPEXECFUNCDATA,ModelNameA) // 1
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPEXECFUNCDATA,ModelNameA,ModelName)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPEXECFUNCDATA,ModelNameW,ModelName)
      #endif
      _co_end(ZPX_COMPEXECFUNCDATA,ModelName)
    _f(ZPX_COMPEXECFUNCDATA,ModelNameW) // 2
    _f(ZPX_COMPEXECFUNCDATA,BlockVars) // 3
    _f(ZPX_COMPEXECFUNCDATA,BlockType) // 4
  _o(ZPX_COMPSAVESYSTEMDATA,72)
    _f(ZPX_COMPSAVESYSTEMDATA,FileNameA) // 0
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPSAVESYSTEMDATA,FileNameA,FileName)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPSAVESYSTEMDATA,FileNameW,FileName)
      #endif
      _co_end(ZPX_COMPSAVESYSTEMDATA,FileName)
    _f(ZPX_COMPSAVESYSTEMDATA,FileNameW) // 1
    _f(ZPX_COMPSAVESYSTEMDATA,OldFileNameA) // 2
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPSAVESYSTEMDATA,OldFileNameA,OldFileName)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPSAVESYSTEMDATA,OldFileNameW,OldFileName)
      #endif
      _co_end(ZPX_COMPSAVESYSTEMDATA,OldFileName)
    _f(ZPX_COMPSAVESYSTEMDATA,OldFileNameW) // 3
  _o(ZPX_COMPSAVEBLOCKDATA,73)
    _f(ZPX_COMPSAVEBLOCKDATA,Model) // 0
    _f(ZPX_COMPSAVEBLOCKDATA,Block) // 1
    _f(ZPX_COMPSAVEBLOCKDATA,SaveAction) // 2
    _f(ZPX_COMPSAVEBLOCKDATA,ChangeName) // 3
    _f(ZPX_COMPSAVEBLOCKDATA,TargetFileA) // 4
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPSAVEBLOCKDATA,TargetFileA,TargetFile)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPSAVEBLOCKDATA,TargetFileW,TargetFile)
      #endif
      _co_end(ZPX_COMPSAVEBLOCKDATA,TargetFile)
    _f(ZPX_COMPSAVEBLOCKDATA,TargetFileW) // 5
    _f(ZPX_COMPSAVEBLOCKDATA,SaveSingleBlock) // 6
  _o(ZPX_COMPBLOCKFROMFILEDATA,74)
    _f(ZPX_COMPBLOCKFROMFILEDATA,Block) // 0
  _o(ZPX_COMPSAVETEMPGLOBALDATA,75)
    _f(ZPX_COMPSAVETEMPGLOBALDATA,Model) // 0
    _f(ZPX_COMPSAVETEMPGLOBALDATA,SaveAction) // 1
  _o(ZPX_COMPEXPIMPUIDATA,76)
    _f(ZPX_COMPEXPIMPUIDATA,Export) // 0
    _f(ZPX_COMPEXPIMPUIDATA,CategoryA) // 1
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPEXPIMPUIDATA,CategoryA,Category)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPEXPIMPUIDATA,CategoryW,Category)
      #endif
      _co_end(ZPX_COMPEXPIMPUIDATA,Category)
    _f(ZPX_COMPEXPIMPUIDATA,CategoryW) // 2
    _f(ZPX_COMPEXPIMPUIDATA,ModificationA) // 3
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPEXPIMPUIDATA,ModificationA,Modification)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPEXPIMPUIDATA,ModificationW,Modification)
      #endif
      _co_end(ZPX_COMPEXPIMPUIDATA,Modification)
    _f(ZPX_COMPEXPIMPUIDATA,ModificationW) // 4
    _f(ZPX_COMPEXPIMPUIDATA,OnlyNew) // 5
    _f(ZPX_COMPEXPIMPUIDATA,Storage) // 6
    _f(ZPX_COMPEXPIMPUIDATA,ModuleStringA) // 7
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPEXPIMPUIDATA,ModuleStringA,ModuleString)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPEXPIMPUIDATA,ModuleStringW,ModuleString)
      #endif
      _co_end(ZPX_COMPEXPIMPUIDATA,ModuleString)
    _f(ZPX_COMPEXPIMPUIDATA,ModuleStringW) // 8
    _f(ZPX_COMPEXPIMPUIDATA,FileA) // 9
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPEXPIMPUIDATA,FileA,File)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPEXPIMPUIDATA,FileW,File)
      #endif
      _co_end(ZPX_COMPEXPIMPUIDATA,File)
    _f(ZPX_COMPEXPIMPUIDATA,FileW) // 10
    _f(ZPX_COMPEXPIMPUIDATA,Format) // 11
    _f(ZPX_COMPEXPIMPUIDATA,Result) // 12
  _o(ZPX_COMPLIBRARYOPDATA,77)
    _f(ZPX_COMPLIBRARYOPDATA,servSize) // 0
    _f(ZPX_COMPLIBRARYOPDATA,Operation) // 1
    _f(ZPX_COMPLIBRARYOPDATA,BlockFilePathA) // 2
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPLIBRARYOPDATA,BlockFilePathA,BlockFilePath)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPLIBRARYOPDATA,BlockFilePathW,BlockFilePath)
      #endif
      _co_end(ZPX_COMPLIBRARYOPDATA,BlockFilePath)
    _f(ZPX_COMPLIBRARYOPDATA,BlockFilePathW) // 3
    _f(ZPX_COMPLIBRARYOPDATA,SystemPathA) // 4
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPLIBRARYOPDATA,SystemPathA,SystemPath)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPLIBRARYOPDATA,SystemPathW,SystemPath)
      #endif
      _co_end(ZPX_COMPLIBRARYOPDATA,SystemPath)
    _f(ZPX_COMPLIBRARYOPDATA,SystemPathW) // 5
    _f(ZPX_COMPLIBRARYOPDATA,OldBlockFilePathA) // 6
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPLIBRARYOPDATA,OldBlockFilePathA,OldBlockFilePath)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPLIBRARYOPDATA,OldBlockFilePathW,OldBlockFilePath)
      #endif
      _co_end(ZPX_COMPLIBRARYOPDATA,OldBlockFilePath)
    _f(ZPX_COMPLIBRARYOPDATA,OldBlockFilePathW) // 7
    _f(ZPX_COMPLIBRARYOPDATA,Status) // 8
    _f(ZPX_COMPLIBRARYOPDATA,ModelNameA) // 9
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPLIBRARYOPDATA,ModelNameA,ModelName)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPLIBRARYOPDATA,ModelNameW,ModelName)
      #endif
      _co_end(ZPX_COMPLIBRARYOPDATA,ModelName)
    _f(ZPX_COMPLIBRARYOPDATA,ModelNameW) // 10
    _f(ZPX_COMPLIBRARYOPDATA,AltModelNameA) // 11
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPLIBRARYOPDATA,AltModelNameA,AltModelName)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPLIBRARYOPDATA,AltModelNameW,AltModelName)
      #endif
      _co_end(ZPX_COMPLIBRARYOPDATA,AltModelName)
    _f(ZPX_COMPLIBRARYOPDATA,AltModelNameW) // 12
  _o(ZPX_COMPTESTCOMPDATA,78)
    _f(ZPX_COMPTESTCOMPDATA,ModelFormatA) // 0
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPTESTCOMPDATA,ModelFormatA,ModelFormat)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPTESTCOMPDATA,ModelFormatW,ModelFormat)
      #endif
      _co_end(ZPX_COMPTESTCOMPDATA,ModelFormat)
    _f(ZPX_COMPTESTCOMPDATA,ModelFormatW) // 1
    _f(ZPX_COMPTESTCOMPDATA,ModelNameA) // 2
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPTESTCOMPDATA,ModelNameA,ModelName)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPTESTCOMPDATA,ModelNameW,ModelName)
      #endif
      _co_end(ZPX_COMPTESTCOMPDATA,ModelName)
    _f(ZPX_COMPTESTCOMPDATA,ModelNameW) // 3
    _f(ZPX_COMPTESTCOMPDATA,ModelNameUCA) // 4
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPTESTCOMPDATA,ModelNameUCA,ModelNameUC)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPTESTCOMPDATA,ModelNameUCW,ModelNameUC)
      #endif
      _co_end(ZPX_COMPTESTCOMPDATA,ModelNameUC)
    _f(ZPX_COMPTESTCOMPDATA,ModelNameUCW) // 5
    _f(ZPX_COMPTESTCOMPDATA,AltModelNameA) // 6
      _co_start
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPTESTCOMPDATA,AltModelNameA,AltModelName)
      #endif
      #ifndef ZPX_UNICODE_TEXTS
        _co_check(ZPX_COMPTESTCOMPDATA,AltModelNameW,AltModelName)
      #endif
      _co_end(ZPX_COMPTESTCOMPDATA,AltModelName)
    _f(ZPX_COMPTESTCOMPDATA,AltModelNameW) // 7
// offset steps end
