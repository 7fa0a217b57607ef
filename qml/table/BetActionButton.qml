import QtQuick
import Holdem.Ui

// A large button of the action bar: the action's name over the amount it
// puts in (or the total it reaches), in the action's colour. Compact, it is
// one of the quick amounts: a short caption only. It flashes once when its
// action or amount has just changed, shows its key while a keyboard is in
// use, and may ask for a held press (all-in): `pressedDown` and `released`
// report the press, the model decides.
NodeItem {
    id: root
    required property ButtonNode model
    node: model

    property string title: model ? model.caption : ""
    property string amount: ""
    property color color: "#24402f"
    property color textColor: "#f4f6f8"
    property bool compact: false
    // Set by the bar from its model.
    property bool flashing: false
    property string keyHint: ""
    property bool showKeyHint: false
    property bool keyFocused: false
    // A held press fills the button from the left while true.
    property bool holding: false
    property real holdSeconds: 0.5
    property string note: ""
    // What a screen reader says: the action and its amount ("Raise to
    // 2.00"), unless the bar names it (the quick amounts).
    property string spokenName: ""
    readonly property string spokenText: {
        if (spokenName.length > 0)
            return spokenName
        const words = title.length > 0 ? title.charAt(0) + title.slice(1).toLowerCase() : ""
        const said = amount.length > 0 ? words + " " + amount : words
        return note.length > 0 ? said + ", " + note.toLowerCase() : said
    }
    signal pressedDown()
    signal released()

    onFlashingChanged: if (flashing) flashAnimation.restart()
    onHoldingChanged: if (holding) holdAnimation.restart(); else holdAnimation.stop()

    implicitWidth: compact ? 56 : 136
    implicitHeight: compact ? 56 : 80

    Rectangle {
        objectName: "control"
        anchors.fill: parent
        enabled: root.model ? root.model.interactable : false
        radius: root.compact ? 12 : 18
        color: !enabled ? "#3a4650" : area.pressed ? Qt.darker(root.color, 1.3) : root.color
        border.color: root.compact ? "#66d4af37" : Qt.lighter(root.color, 1.5)
        border.width: root.compact ? 1.5 : 2.5
        scale: area.pressed ? 0.95 : 1
        Behavior on scale { NumberAnimation { duration: UiStyle.pressMs } }
        Accessible.role: Accessible.Button
        Accessible.name: root.spokenText
        Accessible.onPressAction: if (root.model) root.model.click()

        Rectangle {
            id: holdFill
            objectName: "holdFill"
            visible: root.holding
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            radius: parent.radius
            color: "#55ffffff"
            width: 0
            NumberAnimation {
                id: holdAnimation
                target: holdFill
                property: "width"
                from: 0
                to: root.width
                duration: root.holdSeconds * 1000
            }
        }
        Rectangle {
            id: flash
            objectName: "flash"
            anchors.fill: parent
            radius: parent.radius
            color: "#ffffff"
            opacity: 0
            SequentialAnimation {
                id: flashAnimation
                NumberAnimation { target: flash; property: "opacity"; from: 0; to: 0.6; duration: 120 }
                NumberAnimation { target: flash; property: "opacity"; to: 0; duration: 280 }
            }
        }
        Rectangle {
            objectName: "keyFocus"
            visible: root.keyFocused
            anchors.fill: parent
            anchors.margins: -5
            radius: parent.radius + 5
            color: "transparent"
            border.color: "#ffffff"
            border.width: 3
        }
        Text {
            objectName: "keyHint"
            visible: root.showKeyHint && root.keyHint.length > 0
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 5
            text: root.keyHint
            color: root.textColor
            opacity: 0.8
            font.pixelSize: 13 * TextScale.factor
            font.bold: true
        }

        Column {
            anchors.centerIn: parent
            spacing: 0
            Text {
                objectName: "title"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.title
                color: root.textColor
                font.pixelSize: root.compact ? (root.amount.length > 0 ? 18 : 16) : (root.amount.length > 0 ? 22 : 26)
                font.bold: true
                font.letterSpacing: root.compact ? 0 : 1
            }
            Text {
                objectName: "amount"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.amount.length > 0
                text: root.amount
                color: root.textColor
                font.pixelSize: root.compact ? 12 : 20
                font.bold: true
            }
            Text {
                objectName: "note"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.note.length > 0
                text: root.note
                color: root.textColor
                font.pixelSize: 11 * TextScale.factor
                font.bold: true
            }
        }
        MouseArea {
            id: area
            anchors.fill: parent
            enabled: parent.enabled
            onPressed: root.pressedDown()
            onReleased: root.released()
            onCanceled: root.released()
            onClicked: root.model.click()
        }
    }
}
