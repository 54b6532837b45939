/*
 * Declares two groups of multimedia calls: PlaySoundW, whose flag bits choose where the sound
 * comes from and how it plays, and the joystick queries joyGetNumDevs, joyGetDevCapsW and
 * joyGetPos, which take the same device ids such as JOYSTICKID1 and answer MMRESULT codes.
 */
#pragma once
// Windows multimedia: sounds from the program's WAVE resources and the joystick.
#include <windows.h>

using MMRESULT = UINT;

// An MMRESULT of zero is success; any other value names the failure.
#define MMSYSERR_NOERROR 0
#define MMSYSERR_ERROR 1
#define MMSYSERR_BADDEVICEID 2
#define MMSYSERR_NODRIVER 6
#define MMSYSERR_INVALPARAM 11

#define SND_SYNC 0x0000
#define SND_ASYNC 0x0001
#define SND_NODEFAULT 0x0002
#define SND_MEMORY 0x0004
#define SND_LOOP 0x0008
#define SND_NOSTOP 0x0010
#define SND_PURGE 0x0040
#define SND_NOWAIT 0x00002000
#define SND_ALIAS 0x00010000
#define SND_FILENAME 0x00020000
// SND_RESOURCE also holds the SND_MEMORY bit (0x00040004 includes 0x4), so testing only that bit
// also matches a resource request; compare against the whole value.
#define SND_RESOURCE 0x00040004

BOOL WINAPI PlaySoundW(LPCWSTR pszSound, HMODULE hmod, DWORD fdwSound);

// Joystick errors start at 160: JOYERR_PARMS is 165, JOYERR_NOCANDO 166 and JOYERR_UNPLUGGED 167,
// while JOYERR_NOERROR shares zero with MMSYSERR_NOERROR.
#define JOYERR_BASE 160
#define JOYERR_NOERROR 0
#define JOYERR_PARMS (JOYERR_BASE + 5)
#define JOYERR_NOCANDO (JOYERR_BASE + 6)
#define JOYERR_UNPLUGGED (JOYERR_BASE + 7)

#define JOYSTICKID1 0
#define JOYSTICKID2 1

#define JOY_BUTTON1 0x0001
#define JOY_BUTTON2 0x0002
#define JOY_BUTTON3 0x0004
#define JOY_BUTTON4 0x0008

#define JOYCAPS_HASZ 0x0001
#define JOYCAPS_HASR 0x0002
#define JOYCAPS_HASU 0x0004
#define JOYCAPS_HASV 0x0008
#define JOYCAPS_HASPOV 0x0010

#define MAXPNAMELEN 32
#define MAX_JOYSTICKOEMVXDNAME 260

// Axes are unsigned, 0 to 65535 with the centre in the middle; buttons are bits.
struct JOYINFO {
    UINT wXpos;
    UINT wYpos;
    UINT wZpos;
    UINT wButtons;
};
using LPJOYINFO = JOYINFO*;

// joyGetDevCapsW fills this record and takes its size as cbjc. Each min and max pair gives an
// axis's range, and wCaps holds the JOYCAPS_HAS bits for axes beyond X and Y.
struct JOYCAPSW {
    WORD wMid;
    WORD wPid;
    WCHAR szPname[MAXPNAMELEN];
    UINT wXmin;
    UINT wXmax;
    UINT wYmin;
    UINT wYmax;
    UINT wZmin;
    UINT wZmax;
    UINT wNumButtons;
    UINT wPeriodMin;
    UINT wPeriodMax;
    UINT wRmin;
    UINT wRmax;
    UINT wUmin;
    UINT wUmax;
    UINT wVmin;
    UINT wVmax;
    UINT wCaps;
    UINT wMaxAxes;
    UINT wNumAxes;
    UINT wMaxButtons;
    WCHAR szRegKey[MAXPNAMELEN];
    WCHAR szOEMVxD[MAX_JOYSTICKOEMVXDNAME];
};
using LPJOYCAPSW = JOYCAPSW*;

UINT WINAPI joyGetNumDevs();
MMRESULT WINAPI joyGetPos(UINT uJoyID, LPJOYINFO pji);
MMRESULT WINAPI joyGetDevCapsW(UINT_PTR uJoyID, LPJOYCAPSW pjc, UINT cbjc);
