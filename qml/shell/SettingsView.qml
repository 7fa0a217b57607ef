import QtQuick
import QtQuick.Controls.Basic as C
import Holdem
import Holdem.Ui

// The settings screen (landscape): a card over the dimmed lobby with one row
// per switch. Each switch is drawn from its image's sprite key; a tap on the
// row goes to the panel, which flips the preference and the key.
Item {
    id: root

    required property SettingsPanel panel

    visible: panel.shown
    implicitWidth: 1280
    implicitHeight: 720

    // The screen behind stays visible but dimmed; taps outside the card do nothing.
    Rectangle {
        anchors.fill: parent
        color: "#b3050b10"
        MouseArea { anchors.fill: parent }
    }

    // A soft shadow under the card.
    Rectangle {
        x: card.x + 6
        y: card.y + 12
        width: card.width
        height: card.height
        radius: card.radius
        color: "#66000000"
    }

    Rectangle {
        id: card
        width: 780
        height: Math.min(640, root.height - 48)
        anchors.centerIn: parent
        radius: 28
        border.color: "#d4af37"
        border.width: 3
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#22384a" }
            GradientStop { position: 1.0; color: "#132230" }
        }

        // Title band: rounded at the top only (the lower corners are clipped off).
        Item {
            id: header
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: card.border.width
            height: 96
            clip: true

            Rectangle {
                width: parent.width
                height: parent.height + radius
                radius: card.radius - card.border.width
                gradient: Gradient {
                    GradientStop { position: 0.0; color: "#f6dc7e" }
                    GradientStop { position: 0.8; color: "#c99a2e" }
                }
            }
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 2
                color: "#8a6a1c"
            }

            Text {
                objectName: "settingsTitle"
                anchors.centerIn: parent
                text: qsTr("My Settings")
                color: "#2b1d00"
                font.pixelSize: 44 * TextScale.factor
                font.bold: true
                font.letterSpacing: 1.5
                style: Text.Raised
                styleColor: "#fbe9a8"
            }

            ButtonView {
                objectName: "closeButton"
                model: root.panel.btnClose
                text: "\u2715"
                accessibleName: qsTr("Close")
                width: 64
                height: 64
                anchors.right: parent.right
                anchors.rightMargin: 18
                anchors.verticalCenter: parent.verticalCenter
                color: "#2b1d00"
                pressedColor: "#4a3508"
                textColor: "#f3d36b"
                font.pixelSize: 34 * TextScale.factor
            }
        }

        // The rows, centred in the card's body while they fit; more rows
        // scroll inside it, below the title.
        Flickable {
            id: body
            anchors.top: header.bottom
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: card.border.width
            clip: true
            contentWidth: width
            contentHeight: rows.height + 2 * rows.gap
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height
            C.ScrollBar.vertical: C.ScrollBar {
                policy: body.interactive ? C.ScrollBar.AlwaysOn : C.ScrollBar.AlwaysOff
            }

            Column {
                id: rows
                readonly property int gap: 24
                x: (body.width - width) / 2
                y: Math.max(gap, (body.height - height) / 2)
                spacing: 18

                Repeater {
                    model: [
                        { key: "Sound", label: qsTr("Sound"), glyph: "\u266B", image: root.panel.SoundButton,
                          lit: root.panel.SpriteOnOff[1],
                          tap: () => root.panel.SoundButtonTap() },
                        { key: "Vibration", label: qsTr("Vibration"), glyph: "\u224B", image: root.panel.VibrationButton,
                          lit: root.panel.SpriteOnOff[1],
                          tap: () => root.panel.VibrationButtonTap() },
                        { key: "PushNotification", label: qsTr("Push Notifications"), glyph: "\u2709",
                          image: root.panel.PushNotificationButton, lit: root.panel.SpriteOnOff[1],
                          tap: () => root.panel.PushNotificationButtonTap() },
                        { key: "FourColourDeck", label: qsTr("Four-Colour Deck"), glyph: "\u2666",
                          image: root.panel.FourColourDeckButton, lit: root.panel.SpriteOnOff[1],
                          tap: () => root.panel.FourColourDeckButtonTap() },
                        { key: "AllInHold", label: qsTr("Hold to Go All In"), glyph: "\u270B",
                          image: root.panel.AllInHoldButton, lit: root.panel.SpriteOnOff[1],
                          tap: () => root.panel.AllInHoldButtonTap() },
                        { key: "MultipleTables", label: qsTr("Play Several Tables"), glyph: "\u229E",
                          image: root.panel.MultipleTablesButton, lit: root.panel.SpriteOnOff[1],
                          tap: () => root.panel.MultipleTablesButtonTap() },
                        { key: "GoToTable", label: qsTr("Go to the Table That Needs Me"), glyph: "\u21C4",
                          image: root.panel.GoToTableButton, lit: root.panel.SpriteOnOff[1],
                          tap: () => root.panel.GoToTableButtonTap() }
                    ]

                    delegate: C.AbstractButton {
                        id: row
                        required property var modelData
                        objectName: modelData.key + "Row"
                        width: 680
                        // Grows when large text wraps the label.
                        height: Math.max(104, rowLabel.implicitHeight + 28)
                        onClicked: modelData.tap()
                        Accessible.role: Accessible.CheckBox
                        Accessible.name: modelData.label
                        Accessible.checkable: true
                        Accessible.checked: modelData.image !== null && modelData.image.sprite === modelData.lit

                        background: Rectangle {
                            radius: 20
                            color: row.down ? "#34506a" : "#2a4257"
                            border.color: "#3d566b"
                            border.width: 2
                            Behavior on color { ColorAnimation { duration: UiStyle.pressMs } }
                        }

                        // The row's content, drawn over its background.
                        Rectangle {
                            id: badge
                            width: 64
                            height: 64
                            radius: 32
                            anchors.left: parent.left
                            anchors.leftMargin: 22
                            anchors.verticalCenter: parent.verticalCenter
                            color: "#14202b"
                            border.color: "#d4af37"
                            border.width: 2
                            Text {
                                anchors.centerIn: parent
                                text: row.modelData.glyph
                                color: "#f3d36b"
                                font.pixelSize: 34 * TextScale.factor
                            }
                        }
                        Text {
                            id: rowLabel
                            objectName: "settingLabel"
                            anchors.left: badge.right
                            anchors.leftMargin: 24
                            anchors.right: rowSwitch.left
                            anchors.rightMargin: 16
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.modelData.label
                            color: UiStyle.text
                            font.pixelSize: 34 * TextScale.factor
                            font.bold: true
                            wrapMode: Text.WordWrap
                        }
                        SpriteSwitch {
                            id: rowSwitch
                            objectName: row.modelData.key + "Switch"
                            model: row.modelData.image
                            litKey: row.modelData.lit
                            pressed: row.down
                            anchors.right: parent.right
                            anchors.rightMargin: 22
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }

                // The size of every text: two steps up from the laid-out size.
                Rectangle {
                    objectName: "TextSizeRow"
                    width: 680
                    height: Math.max(104, sizeLabel.implicitHeight + 28)
                    radius: 20
                    color: "#2a4257"
                    border.color: "#3d566b"
                    border.width: 2
                    Accessible.role: Accessible.Grouping
                    Accessible.name: qsTr("Text Size") + " " + root.panel.txtTextSize.text

                    Rectangle {
                        id: sizeBadge
                        width: 64
                        height: 64
                        radius: 32
                        anchors.left: parent.left
                        anchors.leftMargin: 22
                        anchors.verticalCenter: parent.verticalCenter
                        color: "#14202b"
                        border.color: "#d4af37"
                        border.width: 2
                        Text {
                            anchors.centerIn: parent
                            text: "A"
                            color: "#f3d36b"
                            font.pixelSize: 34 * TextScale.factor
                            font.bold: true
                        }
                    }
                    Text {
                        id: sizeLabel
                        objectName: "textSizeLabel"
                        anchors.left: sizeBadge.right
                        anchors.leftMargin: 24
                        anchors.right: sizeSmaller.left
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Text Size")
                        color: UiStyle.text
                        font.pixelSize: 34 * TextScale.factor
                        font.bold: true
                        wrapMode: Text.WordWrap
                    }
                    ButtonView {
                        id: sizeSmaller
                        objectName: "textSmallerButton"
                        model: root.panel.btnTextSmaller
                        text: "A−"
                        accessibleName: root.panel.btnTextSmaller.caption
                        width: 64
                        height: 64
                        anchors.right: sizeValue.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        id: sizeValue
                        objectName: "textSizeValue"
                        width: Math.round(96 * TextScale.factor)
                        anchors.right: sizeLarger.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        horizontalAlignment: Text.AlignHCenter
                        text: root.panel.txtTextSize.text
                        color: UiStyle.text
                        font.pixelSize: 26 * TextScale.factor
                        font.bold: true
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 12
                    }
                    ButtonView {
                        id: sizeLarger
                        objectName: "textLargerButton"
                        model: root.panel.btnTextLarger
                        text: "A+"
                        accessibleName: root.panel.btnTextLarger.caption
                        width: 64
                        height: 64
                        anchors.right: parent.right
                        anchors.rightMargin: 22
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
        }
    }

    // A big switch drawn from an image's sprite key: the "on" key shows the
    // lit, thumb-right switch, any other key the dark one.
    component SpriteSwitch: NodeItem {
        id: sw
        required property ImageNode model
        property string litKey: ""
        property bool pressed: false
        readonly property bool on: model !== null && model.sprite === litKey
        node: model

        width: 150
        height: 72

        Rectangle {
            id: track
            anchors.fill: parent
            radius: height / 2
            color: sw.on ? "#3fb46a" : "#4a5a68"
            border.color: sw.on ? "#7fe0a0" : "#61717f"
            border.width: 2
            Behavior on color { ColorAnimation { duration: 140 } }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                x: sw.on ? 22 : parent.width - width - 22
                text: sw.on ? qsTr("ON") : qsTr("OFF")
                color: sw.on ? "#f4fff7" : "#c9d3db"
                font.pixelSize: 22 * TextScale.factor
                font.bold: true
            }

            Rectangle {
                id: thumb
                width: 60
                height: 60
                radius: 30
                anchors.verticalCenter: parent.verticalCenter
                x: sw.on ? parent.width - width - 6 : 6
                scale: sw.pressed ? 0.92 : 1
                gradient: Gradient {
                    GradientStop { position: 0.0; color: "#ffffff" }
                    GradientStop { position: 1.0; color: "#d9dee3" }
                }
                border.color: "#33000000"
                border.width: 1
                Behavior on x { NumberAnimation { duration: 160; easing.type: Easing.OutCubic } }
                Behavior on scale { NumberAnimation { duration: UiStyle.pressMs } }
            }
        }
    }
}
