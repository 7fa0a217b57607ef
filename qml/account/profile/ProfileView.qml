pragma ComponentBehavior: Bound
import QtQuick
import Holdem
import Holdem.Ui

// The profile tab: avatar, user name, e-mail and balance, the change
// buttons, and the small panels they open over it.
NodeItem {
    id: root
    required property ProfileScreenPanel panel
    node: panel
    readonly property bool narrow: width < 900

    Flow {
        id: details
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 28

        AvatarBadge {
            model: root.panel.PlayerProfile
            width: root.narrow ? 150 : 180
            height: width
        }
        Column {
            width: root.narrow ? details.width : details.width - 220
            spacing: 12
            TextView {
                model: root.panel.txtUsername
                width: parent.width
                defaultColor: "#f3d36b"
                font.pixelSize: 40 * TextScale.factor
                font.bold: true
            }
            TextView {
                model: root.panel.txtEmail
                width: parent.width
                defaultColor: "#c7d4cc"
                font.pixelSize: 24 * TextScale.factor
            }
            TextView {
                model: root.panel.txtCoins
                width: parent.width
                defaultColor: "#ffffff"
                font.pixelSize: 30 * TextScale.factor
                font.bold: true
            }
        }
    }
    Flow {
        anchors.top: details.bottom
        anchors.topMargin: 36
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 18
        Repeater {
            model: [root.panel.btnChangeAvatar, root.panel.btnChangePassword, root.panel.btnChangeUsername,
                    root.panel.btnTransferChips, root.panel.btnAddChipsIAP]
            delegate: ButtonView {
                required property ButtonNode modelData
                model: modelData
                width: root.narrow ? 300 : 270
                height: 76
            }
        }
    }

    AvatarChooserView { anchors.fill: parent; panel: root.panel.ProfileAvatar }
    ChangePasswordView { anchors.fill: parent; panel: root.panel.Panelchangepassword }
    ChangeUsernameView { anchors.fill: parent; panel: root.panel.panelChangeUsername }
    TransferChipsView { anchors.fill: parent; panel: root.panel.transferChipsPanel }
}
