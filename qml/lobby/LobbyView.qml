import QtQuick
import Holdem
import Holdem.Ui

// The lobby (landscape): header with avatar, name, chips, date and clock; a
// side bar to the sub-screens; the tabs, the filters and the list of the
// current tab; the running-game strip; popups over it all.
NodeItem {
    id: root
    required property LobbyPanel panel
    node: panel

    implicitWidth: 1280
    implicitHeight: 720

    readonly property int tab: panel.SelectedGames
    // Buttons widen with large text, by less than the text grows.
    readonly property real widthScale: 1 + (TextScale.factor - 1) * 0.6
    readonly property int sideWidth: Math.round(196 * widthScale)

    // The list's column titles per tab: title, width, left-aligned.
    function columnsFor(tab: int, width: real, height: real): var {
        const shares = tab === 0
            ? [[qsTr("Table"), 0.34, true], [qsTr("Game"), 0.13], [qsTr("Blinds"), 0.14], [qsTr("Seats"), 0.11], [qsTr("Min buy-in"), 0.13], ["", 0.15]]
            : tab === 1
            ? [[qsTr("Type"), 0.07], [qsTr("Tournament"), 0.25, true], [qsTr("Starts"), 0.21], [qsTr("Buy-in"), 0.09], [qsTr("Players"), 0.07], [qsTr("Status"), 0.16], ["", 0.15]]
            : [[qsTr("Type"), 0.1], [qsTr("Sit & Go"), 0.3, true], [qsTr("Seats"), 0.1], [qsTr("Blinds"), 0.12], [qsTr("Buy-in"), 0.1], [qsTr("Status"), 0.13], ["", 0.15]]
        const out = []
        for (let i = 0; i < shares.length; ++i)
            out.push({ title: shares[i][0], width: width * shares[i][1], left: shares[i][2] === true, height: height })
        return out
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#0f4a32" }
            GradientStop { position: 1.0; color: "#06180f" }
        }
    }

    // --- header --------------------------------------------------------
    Rectangle {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        // Tall enough for the name and chips lines at any text size.
        height: Math.max(92, identity.implicitHeight + 16, clockColumn.implicitHeight + 16)
        color: "#cc06130d"

        AvatarBadge {
            id: avatar
            model: root.panel.profilePicLeft
            width: 68
            height: 68
            anchors.left: parent.left
            anchors.leftMargin: 24
            anchors.verticalCenter: parent.verticalCenter
        }
        Column {
            id: identity
            anchors.left: avatar.right
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            TextView {
                model: root.panel.txtUsername
                font.pixelSize: 26 * TextScale.factor
                font.bold: true
            }
            Row {
                spacing: 8
                Text { text: "\u25CF"; color: "#d4af37"; font.pixelSize: 22 * TextScale.factor }
                TextView {
                    model: root.panel.txtChips
                    defaultColor: "#7fe0a0"
                    font.pixelSize: 24 * TextScale.factor
                    font.bold: true
                }
            }
        }
        TextView {
            model: root.panel.txtTitle
            anchors.centerIn: parent
            defaultColor: "#f3d36b"
            font.pixelSize: 36 * TextScale.factor
            font.bold: true
        }
        Column {
            id: clockColumn
            anchors.right: logout.left
            anchors.rightMargin: 24
            anchors.verticalCenter: parent.verticalCenter
            TextView {
                model: root.panel.txtClock
                anchors.right: parent.right
                defaultColor: "#f3d36b"
                font.pixelSize: 28 * TextScale.factor
                font.bold: true
            }
            TextView {
                model: root.panel.txtDate
                anchors.right: parent.right
                defaultColor: "#a9bcb1"
                font.pixelSize: 20 * TextScale.factor
            }
        }
        ButtonView {
            id: logout
            model: root.panel.btnLogOut
            width: 150
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.verticalCenter: parent.verticalCenter
            color: "#5a2320"
            pressedColor: "#3d1715"
            textColor: "#f4f6f8"
        }
    }

    // --- side bar --------------------------------------------------------
    Column {
        id: side
        anchors.top: header.bottom
        anchors.topMargin: 16
        anchors.left: parent.left
        anchors.leftMargin: 16
        width: root.sideWidth
        spacing: 10

        // The way back keeps its row even while hidden, so the buttons
        // below stay where the player saw them.
        Item {
            width: root.sideWidth
            height: 58
            SideButton { model: root.panel.btnHome; accent: true }
        }
        SideButton { model: root.panel.btnMyAccount }
        SideButton { model: root.panel.btnNews }
        SideButton { model: root.panel.btnSettings }
        SideButton { model: root.panel.btnMyTourneys }
        SideButton { model: root.panel.btnDeposit }
        SideButton { model: root.panel.btnWithdraw }
        SideButton { model: root.panel.btnBuyChips; accent: true }
    }

    // The running-game strip: tap to open the popup.
    Rectangle {
        visible: root.panel.txtTournamentRequestmessage.text !== ""
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        width: root.sideWidth
        height: Math.max(92, badgeText.implicitHeight + 24)
        radius: 16
        color: strip.pressed ? "#8a6a1c" : "#5c4612"
        border.color: "#f3d36b"
        border.width: 2
        Row {
            anchors.centerIn: parent
            spacing: 8
            ImageView {
                model: root.panel.MiniTable
                width: 34
                height: 34
                radius: 17
                placeholderColor: "#ff8a4c"
                anchors.verticalCenter: parent.verticalCenter
            }
            // Wide enough for "Running Game!" on the first line, too narrow
            // for the next word: two lines of about the same length.
            TextView {
                id: badgeText
                objectName: "runningGameText"
                model: root.panel.txtTournamentRequestmessage
                width: root.sideWidth - 50
                height: implicitHeight
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                elide: Text.ElideNone
                defaultColor: "#f4f6f8"
                font.pixelSize: 16 * TextScale.factor
                font.bold: true
            }
        }
        MouseArea {
            id: strip
            anchors.fill: parent
            onClicked: root.panel.btnRunningGames.click()
        }
    }

    // --- list area ----------------------------------------------------------
    NodeItem {
        id: area
        node: root.panel.ListArea
        anchors.top: header.bottom
        anchors.topMargin: 16
        anchors.left: side.right
        anchors.leftMargin: 16
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16

        Row {
            id: tabs
            spacing: 10
            TabButton { model: root.panel.btnCashGame; highlight: root.panel.SelectedGame(0) }
            TabButton { model: root.panel.btnTournaments; highlight: root.panel.SelectedGame(1) }
            TabButton { model: root.panel.btnSitNGo; highlight: root.panel.SelectedGame(2) }
        }
        // The player's past hands, at the end of the tab row (the side bar's
        // foot is where the running-game notice shows).
        ButtonView {
            model: root.panel.btnHandHistory
            anchors.right: parent.right
            anchors.verticalCenter: tabs.verticalCenter
            height: tabs.height
            color: "#1c3327"
            pressedColor: "#2a4a38"
            textColor: "#f4f6f8"
        }

        // The filters take a second line when large text leaves no room.
        Flow {
            id: filters
            anchors.top: tabs.bottom
            anchors.topMargin: 12
            width: parent.width
            spacing: 12
            FilterBox { lobby: root.panel; label: qsTr("Speed"); model: root.panel.ddGameSpeed }
            FilterBox { lobby: root.panel; label: qsTr("Limit"); model: root.panel.ddLimit }
            FilterBox { lobby: root.panel; label: qsTr("Stakes"); model: root.panel.ddStake }
            FilterBox { lobby: root.panel; label: qsTr("Seats"); model: root.panel.ddPlayerPerTable }
        }

        Rectangle {
            id: columns
            anchors.top: filters.bottom
            anchors.topMargin: 12
            anchors.left: parent.left
            anchors.right: parent.right
            height: Math.round(40 * TextScale.factor)
            radius: 8
            color: "#0b1a12"
            Row {
                anchors.fill: parent
                anchors.leftMargin: 18
                anchors.rightMargin: 10
                Repeater {
                    // [title, share of the width, left-aligned], then in pixels.
                    model: root.columnsFor(root.tab, columns.width - 28, columns.height)
                    delegate: Text {
                        required property var modelData
                        width: modelData.width
                        height: modelData.height
                        text: modelData.title
                        color: "#a9bcb1"
                        font.pixelSize: 18 * TextScale.factor
                        font.bold: true
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: modelData.left ? Text.AlignLeft : Text.AlignHCenter
                    }
                }
            }
        }

        Item {
            id: lists
            anchors.top: columns.bottom
            anchors.topMargin: 8
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom

            ListView {
                anchors.fill: parent
                visible: root.panel.SelectedGameTableList(0).shown
                clip: true
                spacing: 6
                model: root.panel.TableDataObjectList
                delegate: CashRowView { width: ListView.view.width }
            }
            ListView {
                anchors.fill: parent
                visible: root.panel.SelectedGameTableList(1).shown
                clip: true
                spacing: 6
                model: root.panel.TournaryRegTableDataList
                delegate: TournamentRowView {
                    required property int index
                    width: ListView.view.width
                    odd: index % 2 === 1
                }
            }
            TextView {
                objectName: "emptyListText"
                model: root.panel.txtEmptyList
                anchors.centerIn: parent
                width: parent.width - 80
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                defaultColor: "#a9bcb1"
                font.pixelSize: 28 * TextScale.factor
                font.bold: true
            }
            ListView {
                anchors.fill: parent
                visible: root.panel.SelectedGameTableList(2).shown
                clip: true
                spacing: 6
                model: root.panel.TableTournaryAllTableList
                delegate: SitNGoRowView {
                    required property int index
                    width: ListView.view.width
                    odd: index % 2 === 1
                }
            }
        }
    }

    // --- sub-screens -------------------------------------------------------------
    Item {
        id: subArea
        anchors.fill: area
        z: 500
        MyTourneysView { anchors.fill: parent; panel: root.panel.MyTournary }
        MyAccountView { anchors.fill: parent; panel: root.panel.MyaccountPanel }
        NewsView { anchors.fill: parent; panel: root.panel.NewsPanel }
        DetailsTournamentView { anchors.fill: parent; panel: root.panel.DetailsTournament }
        DepositView { anchors.fill: parent; panel: root.panel.DepositPanel }
        WithdrawView { anchors.fill: parent; panel: root.panel.WithdrawPanel }
    }

    RunningGamesPopup {
        anchors.fill: parent
        panel: root.panel
        z: 1000 // above every node-stacked item of the lobby
    }
    PasswordPromptView {
        anchors.fill: parent
        panel: root.panel.passwordPopup
        z: 1001
    }

    component SideButton: ButtonView {
        property bool accent: false
        width: Math.round(196 * (1 + (TextScale.factor - 1) * 0.6))
        height: 58
        color: accent ? "#d4af37" : "#1c3327"
        pressedColor: accent ? "#8a6a1c" : "#2a4a38"
        textColor: accent ? "#1d1606" : "#f4f6f8"
    }

    component TabButton: Item {
        id: tabItem
        required property ButtonNode model
        required property ImageNode highlight
        objectName: "lobbyTab"
        width: Math.round(220 * (1 + (TextScale.factor - 1) * 0.6))
        height: 60
        readonly property bool current: highlight ? highlight.shown : false
        ButtonView {
            anchors.fill: parent
            model: tabItem.model
            color: tabItem.current ? "#d4af37" : "#1c3327"
            pressedColor: "#8a6a1c"
            textColor: tabItem.current ? "#1d1606" : "#f4f6f8"
        }
    }

    component FilterBox: Row {
        id: box
        required property string label
        required property DropdownNode model
        property LobbyPanel lobby: null
        visible: model ? model.shown : false
        spacing: 8
        Text {
            text: box.label
            color: "#a9bcb1"
            font.pixelSize: 20 * TextScale.factor
            anchors.verticalCenter: parent.verticalCenter
        }
        FilterDropdown {
            model: box.model
            lobby: box.lobby
            accessibleName: box.label
            width: 180
        }
    }
}
