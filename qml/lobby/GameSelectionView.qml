import QtQuick
import Holdem
import Holdem.Ui

// Game selection (landscape): the player's name and chips, the three game
// families as big tiles, and the logout.
NodeItem {
    id: root
    required property GameSelectionPanel panel
    node: panel

    implicitWidth: 1280
    implicitHeight: 720

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#0f4a32" }
            GradientStop { position: 1.0; color: "#06180f" }
        }
    }

    Rectangle {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        height: 110
        color: "#aa06130d"

        AvatarBadge {
            id: avatar
            model: root.panel.profilePic
            width: 76
            height: 76
            anchors.left: parent.left
            anchors.leftMargin: 32
            anchors.verticalCenter: parent.verticalCenter
        }
        Column {
            anchors.left: avatar.right
            anchors.leftMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            TextView {
                model: root.panel.txtUsername
                font.pixelSize: 30 * TextScale.factor
                font.bold: true
            }
            Row {
                spacing: 8
                Text { text: "\u25CF"; color: "#d4af37"; font.pixelSize: 24 * TextScale.factor }
                TextView {
                    model: root.panel.txtChips
                    defaultColor: "#7fe0a0"
                    font.pixelSize: 26 * TextScale.factor
                    font.bold: true
                }
            }
        }
        Text {
            anchors.centerIn: parent
            text: qsTr("Choose your game")
            color: "#f3d36b"
            font.pixelSize: 40 * TextScale.factor
            font.bold: true
        }
        ButtonView {
            model: root.panel.btnLogOut
            width: 170
            anchors.right: parent.right
            anchors.rightMargin: 32
            anchors.verticalCenter: parent.verticalCenter
            color: "#5a2320"
            pressedColor: "#3d1715"
            textColor: "#f4f6f8"
        }
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: header.bottom
        anchors.topMargin: 70
        spacing: 48

        GameTile {
            model: root.panel.btnCashGame
            glyph: "\u2660"
            subtitle: qsTr("Ring tables, any stakes")
            tint: "#1f6b45"
        }
        GameTile {
            model: root.panel.btnSitNGo
            glyph: "\u2665"
            subtitle: qsTr("Starts when seats fill")
            tint: "#7a2d2d"
        }
        GameTile {
            model: root.panel.btnTournaments
            glyph: "\u2663"
            subtitle: qsTr("Scheduled events")
            tint: "#26457a"
        }
    }
}
