// The texts of fetching a web server's environment: the wizard, its progress dialog and their
// messages.
#pragma once

namespace qm {

// The wizard.
inline constexpr char kTextEnvSrvCaption[] = "サーバーから環境変数取得";
inline constexpr char kTextEnvSrvURLLabel[] = "&URL:";
inline constexpr char kTextEnvSrvOptionGroup[] = "オプション";
inline constexpr char kTextEnvSrvKeyAndValue[] = "キーと値を取得する";
inline constexpr char kTextEnvSrvKeyOnly[] = "キーの取得のみ";
inline constexpr char kTextEnvSrvValueOnly[] = "値の更新のみ";
inline constexpr char kTextEnvSrvUseProxy[] = "プロクシーを使用する(&X)";
inline constexpr char kTextEnvSrvProxyGroup[] = "プロクシーの設定";
inline constexpr char kTextEnvSrvServerLabel[] = "サーバー(&S):";
inline constexpr char kTextEnvSrvPortLabel[] = "ポート(&T):";
inline constexpr char kTextEnvSrvUserLabel[] = "ユーザー名(&N):";
inline constexpr char kTextEnvSrvPassWordLabel[] = "パスワード(&P):";
inline constexpr char kTextEnvSrvGet[] = "取得(&G)";
inline constexpr char kTextEnvSrvCancel[] = "キャンセル";
inline constexpr char kTextEnvSrvHelp[] = "ヘルプ(&H)";

// Refused input.
inline constexpr char kTextEnvSrvNoURL[] = "URLを入力してください";
inline constexpr char kTextEnvSrvPortRange[] = "ポートは0から65535の範囲です";

// The reply (resource strings 65179 and 65178).
inline constexpr char kTextEnvSrvNoHeader[] = "ヘッダーが見つかりません";
inline constexpr char kTextEnvSrvVersion[] = "バージョンが異なるために処理できません";
// The second line under kTextEnvSrvNoHeader: a wrong URL answers with a page or nothing.
inline constexpr char kTextEnvSrvEmptyReply[] =
    "サーバーの応答は空でした。URLが環境変数を返すスクリプトを指しているか確かめてください。";
inline constexpr char kTextEnvSrvUnsignedReply[] =
    "サーバーの応答は環境変数の一覧ではありません。URLが環境変数を返すスクリプトを指しているか確かめてください。";

// After the merge. %1: the request variables it took, one a line.
inline constexpr char kTextEnvSrvOverridesRequest[] =
    "次の環境変数を取得しました。実行時にはこれらの値が、エミュレートする要求の値の代わりに使われます。\n%1\n"
    "要求どおりの値で実行するには、これらの環境変数を削除してください。";

// The progress dialog.
inline constexpr char kTextEnvSrvProgressCaption[] = "取得中";
inline constexpr char kTextEnvSrvConnecting[] = "接続しています...";
inline constexpr char kTextEnvSrvSending[] = "要求を送信しています...";
inline constexpr char kTextEnvSrvReceiving[] = "受信しています... (%1 バイト)";
// %1: why, in the words below; %2: the transfer's own text or the reply's status line.
inline constexpr char kTextEnvSrvFailed[] = "環境変数を取得できませんでした。\n%1\n(%2)";
inline constexpr char kTextEnvSrvTooLarge[] = "環境変数を取得できませんでした。\n応答が16MBを超えています。";

// Why a fetch failed.
inline constexpr char kTextEnvSrvBadURL[] = "URLには http:// または https:// で始まるWebサーバーのアドレスを入力してください。";
inline constexpr char kTextEnvSrvHostNotFound[] = "サーバーが見つかりません。URLのサーバー名を確かめてください。";
inline constexpr char kTextEnvSrvProxyNotFound[] = "プロクシーサーバーが見つかりません。サーバー名を確かめてください。";
inline constexpr char kTextEnvSrvServerUnreachable[] = "サーバーに接続できません。URLのサーバーとポートを確かめてください。";
inline constexpr char kTextEnvSrvProxyUnreachable[] = "プロクシーサーバーに接続できません。サーバー名とポートを確かめてください。";
inline constexpr char kTextEnvSrvTimedOut[] = "サーバーが時間内に応答しませんでした。";
inline constexpr char kTextEnvSrvSecure[] = "安全な接続(HTTPS)を確立できません。";
inline constexpr char kTextEnvSrvConnectionLost[] = "応答を最後まで受け取る前に接続が切れました。";
inline constexpr char kTextEnvSrvTooManyRedirects[] = "転送(リダイレクト)が多すぎます。";
inline constexpr char kTextEnvSrvProxyLoginRefused[] = "プロクシーサーバーがユーザー名またはパスワードを受け付けませんでした。";
inline constexpr char kTextEnvSrvProxyLoginNeeded[] = "プロクシーサーバーがユーザー名とパスワードを求めています。";
inline constexpr char kTextEnvSrvProxyTunnel[] = "プロクシーサーバーがサーバーへの接続を中継しませんでした。";
inline constexpr char kTextEnvSrvClientMissing[] = "通信部品を読み込めないため、サーバーに接続できません。";
inline constexpr char kTextEnvSrvServerLogin[] = "サーバーが認証を求めています。認証なしで読めるURLを指定してください。";
inline constexpr char kTextEnvSrvForbidden[] = "サーバーがこのURLへのアクセスを拒否しました。";
inline constexpr char kTextEnvSrvNotFound[] = "サーバーにURLのスクリプトが見つかりません。";
inline constexpr char kTextEnvSrvServerError[] = "サーバーでエラーが発生しました。";
inline constexpr char kTextEnvSrvStatus[] = "サーバーがエラーを返しました。";
inline constexpr char kTextEnvSrvOther[] = "通信中にエラーが発生しました。";

}  // namespace qm
