import QtQuick
import Holdem

// A screen's announcements for assistive technology: a label that is not
// drawn for the eye (transparent ink, one pixel; still visible to the
// accessibility tree, which leaves out hidden items) whose accessible
// name is the latest announcement. Each new one (the serial grows, also for
// the same text twice) tells the screen reader at once.
Text {
    id: live
    required property Announcer announcer

    objectName: "announcement"
    text: announcer ? announcer.text : ""
    color: "transparent"
    width: 1
    height: 1
    font.pixelSize: 1

    Accessible.role: Accessible.StaticText
    Accessible.name: text

    readonly property int serial: announcer ? announcer.serial : 0
    onSerialChanged: if (announcer) announcer.Post(live)
}
